#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Templates/Casts.h"

// Walks the actors of a world that are of class T (or a subclass), in spawn order, skipping those
// being destroyed. The actors are collected when the iterator is made.
template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World)
	{
		for (AActor* Actor : World->GetActors())
		{
			if (T* Typed = Cast<T>(Actor); Typed && !Actor->IsActorBeingDestroyed())
			{
				Found.Add(Typed);
			}
		}
	}

	explicit operator bool() const { return Index < Found.Num(); }
	T* operator*() const { return Found[Index]; }
	T* operator->() const { return Found[Index]; }
	TActorIterator& operator++()
	{
		++Index;
		return *this;
	}

private:
	TArray<T*> Found;
	int32 Index = 0;
};
