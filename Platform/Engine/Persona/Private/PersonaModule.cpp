// Copyright ZEV. All Rights Reserved.

#include "PersonaModule.h"

#include "Modules/ModuleManager.h"
#include "PersonaToolkit.h"

// Every call makes a new toolkit, and each toolkit has its own new preview scene.
TSharedRef<IPersonaToolkit> FPersonaModule::CreatePersonaToolkit(UAnimationAsset* InAnimationAsset) const
{
	return MakeShared<FPersonaToolkit>(InAnimationAsset);
}

IMPLEMENT_MODULE(FPersonaModule, Persona)
