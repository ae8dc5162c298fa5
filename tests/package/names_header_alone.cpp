// The names header, alone: it must bring everything it needs itself.
#include "CK_Names.h"
