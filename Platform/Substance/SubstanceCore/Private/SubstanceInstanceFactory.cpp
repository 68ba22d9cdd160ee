/*
 * Holds the package read from an archive and lists pointers into its graphs. The pointers stay
 * valid only while that package lives, and the list is empty while no package is set.
 */
#include "SubstanceInstanceFactory.h"

void USubstanceInstanceFactory::Initialize(TSharedPtr<SubstanceAir::FPackageDesc> InPackage)
{
	Package = InPackage;
	MarkPackageDirty();
}

TArray<const SubstanceAir::FGraphDesc*> USubstanceInstanceFactory::GetGraphDescs() const
{
	TArray<const SubstanceAir::FGraphDesc*> Graphs;
	if (Package)
	{
		for (const SubstanceAir::FGraphDesc& Graph : Package->Graphs)
		{
			Graphs.Add(&Graph);
		}
	}
	return Graphs;
}
