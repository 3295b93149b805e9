#pragma once
// The three button words as the heroine reads them. In the frame a button goes down it is only
// pressed, in the frame it comes up it is neither held nor idle: tests on held and on idle both
// fail then.
#include "core/Input.h"

inline bool PlayerHeld(int button) { return (InputState.held & button) != 0; }
inline bool PlayerPressed(int button) { return (InputState.pressed & button) != 0; }
inline bool PlayerIdle(int button) { return (InputState.idle & button) != 0; }

inline bool IsCrouchMotion(int motion) { return motion == 12 || motion == 13; }
// Even poses face right.
inline bool PlayerFacesRight(int motion) { return (motion & 1) == 0; }
