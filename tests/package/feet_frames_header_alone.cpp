// The feet+frames header, alone: it must bring everything it needs itself.
#include "CK_FeetFrames.h"
