#pragma once

// What the source file of a page usually needs. Its header needs only ui/page/modal_page.h or page_core.h.
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "foundation/game_text.h"
#include "fx/audio/game_sounds.h"
#include "ui/page/modal_page.h"
#include "ui/sprites.h"
#include "ui/tween/play_tween.h"
#include "ui/ui_system.h"
