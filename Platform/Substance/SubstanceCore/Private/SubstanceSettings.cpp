#include "SubstanceSettings.h"
