#pragma once
// The console colours: the attributes given to COLOR_PRINT_CONSOLE and the
// areas' colour() helpers. An attribute is the foreground in bits 0..3 (1 blue,
// 2 green, 4 red, 8 bright) and the background in the same bits shifted by 4.
// A colour used mostly for one kind of line is named by it; the others by their
// look. A "High" colour has bit 256 set as well: the terminal ignores it, but the
// console records keep the attribute whole, so it stays as the lines were given.

namespace quillary::text {

// By use.
inline constexpr int kNormalColour = 425;   // light blue on light green, High: the usual text, set back after every other colour
inline constexpr int kWarningColour = 428;  // light red on light green, High: a warning, a fault found in a file
inline constexpr int kRefusalColour = 124;  // light red on grey: a refusal that ends the run

// By look, on black.
inline constexpr int kLightGreenOnBlack = 10;
inline constexpr int kLightCyanOnBlack = 11;
inline constexpr int kLightRedOnBlack = 12;
inline constexpr int kYellowOnBlack = 14;
// On a coloured background.
inline constexpr int kYellowOnGreen = 46;
inline constexpr int kBlackOnGrey = 112;
inline constexpr int kBlackOnLightGreen = 160;
inline constexpr int kLightBlueOnLightGreen = 169;
inline constexpr int kLightRedOnLightGreen = 172;
inline constexpr int kLightMagentaOnLightGreen = 173;
inline constexpr int kLightBlueOnLightCyan = 185;
inline constexpr int kLightRedOnLightCyan = 188;
inline constexpr int kLightMagentaOnLightCyan = 189;
inline constexpr int kLightBlueOnLightRed = 201;
inline constexpr int kWhiteOnLightRed = 207;
inline constexpr int kRedOnYellow = 228;
inline constexpr int kLightBlueOnYellow = 233;
inline constexpr int kLightRedOnYellow = 236;
inline constexpr int kLightMagentaOnYellow = 237;
inline constexpr int kBlackOnWhite = 240;
inline constexpr int kDarkGreyOnWhite = 248;
inline constexpr int kLightBlueOnWhite = 249;
// The same looks with bit 256.
inline constexpr int kLightRedOnLightBlueHigh = 412;
inline constexpr int kLightMagentaOnLightCyanHigh = 445;
inline constexpr int kLightGreenOnLightRedHigh = 458;
inline constexpr int kLightBlueOnYellowHigh = 489;
inline constexpr int kLightMagentaOnYellowHigh = 493;

}  // namespace quillary::text
