#pragma once

#include "CoreTypes.h"

// The feature levels the renderer can target, lowest first. The mobile level is ES3_1; a
// comparison with <= asks "this level or below".
namespace ERHIFeatureLevel
{
enum Type : int
{
	ES2_REMOVED,
	ES3_1,
	SM4_REMOVED,
	SM5,
	SM6,
	Num
};
}
