#pragma once
// The interface generator as the main program calls it: the page generator
// and its companions, the outline, the finishing passes, and the shared
// values in state().

#include "text/escape.hpp"
#include "html/finishing.hpp"
#include "html/generator.hpp"
#include "html/letters.hpp"
#include "html/outline.hpp"
#include "html/page_numbers.hpp"
#include "html/pages.hpp"
#include "html/state.hpp"
