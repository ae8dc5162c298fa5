// The timestamp header, alone: it must bring everything it needs itself.
#include "CK_Timestamp.h"
