// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class UZEVWeftaClientComponent;

namespace UE::ZEVWeftaEditor::Export
{
// The client component of the open Wefta editor window, which the editor module "ZEVWeftaEditor"
// hands out. Null when that module cannot be loaded (bModuleLoaded false) or no window is open.
UZEVWeftaClientComponent* FindOpenWindowClient(bool& bModuleLoaded);
} // namespace UE::ZEVWeftaEditor::Export
