#pragma once

#include "SceneManagement.h"
