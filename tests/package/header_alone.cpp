// The public header, alone: it must bring everything it needs itself.
#include "CK.h"
