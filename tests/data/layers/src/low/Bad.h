#pragma once
#include <string>
#include "high/Top.h"
#include "low/Fine.h"
