// Copyright ZEV. All Rights Reserved.

#include "Framework/Application/SlateApplication.h"

namespace
{
TUniquePtr<FSlateApplication>& CurrentApplication()
{
	static TUniquePtr<FSlateApplication> Application;
	return Application;
}
}

FSlateApplication::FSlateApplication()
	: Renderer(MakeUnique<FSlateRenderer>())
{
}

void FSlateApplication::Create()
{
	checkf(!IsInitialized(), TEXT("The Slate application exists already"));
	CurrentApplication().Reset(new FSlateApplication());
}

void FSlateApplication::Shutdown()
{
	CurrentApplication().Reset();
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication().IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
	checkf(IsInitialized(), TEXT("The Slate application is used before it was created"));
	return *CurrentApplication();
}
