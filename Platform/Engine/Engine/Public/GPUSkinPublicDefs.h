#pragma once

// The most bones that may influence one skinned vertex.
#define MAX_TOTAL_INFLUENCES 12
