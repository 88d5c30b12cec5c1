#pragma once
// The game's own additions to the display layer: colours and shadows for texts and rectangles,
// word-by-word text layout, UTF-8 helpers and the swipe tracker.
#include "shell/ui/colors.h"
#include "shell/ui/shadow.h"
#include "shell/ui/swipe_tracker.h"
#include "shell/ui/text_breaker.h"
#include "shell/ui/utf8_helpers.h"
