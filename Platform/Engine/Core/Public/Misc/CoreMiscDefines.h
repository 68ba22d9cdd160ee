#pragma once

// Tags that select the zero-initialising or the non-initialising constructor
// of the math types.
enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};
