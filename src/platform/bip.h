// The old platform's beep: the model beeps on a refused action without seeing the user, who
// hears it (ui.h).
#pragma once

// kind 0: the default beep; -1: the standard beep.
void MessageBeep(int kind);
