#pragma once

#include "CoreMinimal.h"
#include "SubstanceAir/SubstanceAirPackage.h"
#include "UObject/Object.h"
#include "SubstanceInstanceFactory.generated.h"

// The asset made from one Substance archive: it holds the archive's package description, from
// whose graphs graph instances are made.
UCLASS()
class SUBSTANCECORE_API USubstanceInstanceFactory : public UObject
{
	GENERATED_BODY()

public:
	// Takes the package description read from the archive; the factory's package is then dirty.
	void Initialize(TSharedPtr<SubstanceAir::FPackageDesc> InPackage);

	TSharedPtr<SubstanceAir::FPackageDesc> GetPackage() const { return Package; }
	// The graphs of the package, in archive order; empty before Initialize.
	TArray<const SubstanceAir::FGraphDesc*> GetGraphDescs() const;

	// The archive file the factory was made from.
	UPROPERTY(VisibleAnywhere, Category = "Source")
	FString SourceFilePath;

	// The archive file's time stamp when it was read, in text form.
	UPROPERTY(VisibleAnywhere, Category = "Source")
	FString SourceFileTimestamp;

private:
	TSharedPtr<SubstanceAir::FPackageDesc> Package;
};
