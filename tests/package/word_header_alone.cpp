// The time-address word header, alone: it must bring everything it needs
// itself.
#include "CK_TimecodeWord.h"
