#pragma once
#include "model/B.h"
