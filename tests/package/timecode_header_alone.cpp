// The timecode header, alone: it must bring everything it needs itself.
#include "CK_Timecode.h"
