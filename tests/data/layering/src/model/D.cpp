#include "model/D.h"
#include "model/C.h"
