// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FProperty;

namespace UE::PropertyEditor::Private
{
// Whether the details view lists the property: it is editable in the editor.
bool IsShownInDetails(const FProperty& Property);
// The value as the view shows it: numbers, bools, strings, names, texts and object names; other
// kinds show their C++ type in brackets.
FString ValueToText(const FProperty& Property, const void* Container);
// Whether ValueFromText would take the text.
bool IsValueText(const FProperty& Property, const FString& Text);
// Sets the value from text; false (and the value unchanged) for text that is no value of the
// property's kind, or a kind the view cannot edit.
bool ValueFromText(const FProperty& Property, void* Container, const FString& Text);
}
