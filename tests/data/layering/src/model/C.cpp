#include "model/C.h"
