#include "model/B.h"
