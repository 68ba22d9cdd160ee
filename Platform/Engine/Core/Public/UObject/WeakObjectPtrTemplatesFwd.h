#pragma once

// Weak pointers to engine objects are defined by CoreUObject; Core code (the
// delegates bound to engine objects) names them only inside templates.
class UObject;
struct FWeakObjectPtr;

template <class T = UObject, class TWeakObjectPtrBase = FWeakObjectPtr>
struct TWeakObjectPtr;
