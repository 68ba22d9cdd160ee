// Pose assets: named poses of bone tracks.

#include "Animation/PoseAsset.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
// Only the X translation varies, so each track value in a pose can be identified by that one
// number.
FTransform At(double X)
{
	return FTransform(FVector(X, 0.0, 0.0));
}

TEST(PoseAsset, PosesHoldOneTransformPerTrackAndNewTracksAreIdentityInOlderPoses)
{
	UPoseAsset* Asset = NewObject<UPoseAsset>(GetTransientPackage(), NAME_None, RF_Transient);
	Asset->AddOrUpdatePose(FName(TEXT("Bend")), {FName(TEXT("Spine"))}, {At(1.0)}, {});
	// Nod lists Head before Spine, but tracks keep the order in which they first appeared, so
	// Spine stays track 0 and Head becomes track 1.
	Asset->AddOrUpdatePose(FName(TEXT("Nod")), {FName(TEXT("Head")), FName(TEXT("Spine"))}, {At(2.0), At(3.0)}, {});

	EXPECT_EQ(Asset->GetNumPoses(), 2);
	EXPECT_EQ(Asset->GetPoseFNames(), TArray<FName>({FName(TEXT("Bend")), FName(TEXT("Nod"))}));
	EXPECT_EQ(Asset->GetTrackNames(), TArray<FName>({FName(TEXT("Spine")), FName(TEXT("Head"))}));

	TArray<FTransform> Bend;
	ASSERT_TRUE(Asset->GetFullPose(0, Bend));
	ASSERT_EQ(Bend.Num(), 2);
	EXPECT_EQ(Bend[0].GetTranslation().X, 1.0);
	// Bend was added before Head existed, so its Head slot is filled with identity.
	EXPECT_TRUE(Bend[1].Equals(FTransform::Identity));
	TArray<FTransform> Nod;
	ASSERT_TRUE(Asset->GetFullPose(1, Nod));
	// Nod is read back in the asset's track order, not the order it was given in: Spine holds 3.0
	// and Head 2.0.
	EXPECT_EQ(Nod[0].GetTranslation().X, 3.0);
	EXPECT_EQ(Nod[1].GetTranslation().X, 2.0);
	// Index 2 equals the pose count, so the lookup fails.
	EXPECT_FALSE(Asset->GetFullPose(2, Nod));
}

TEST(PoseAsset, APoseOfAnExistingNameIsReplaced)
{
	UPoseAsset* Asset = NewObject<UPoseAsset>(GetTransientPackage(), NAME_None, RF_Transient);
	Asset->AddOrUpdatePose(FName(TEXT("Bend")), {FName(TEXT("Spine")), FName(TEXT("Head"))}, {At(1.0), At(2.0)}, {});
	// The replacement names only Head, so Spine drops to identity instead of keeping the earlier
	// 1.0, while the track order stays Spine, Head.
	Asset->AddOrUpdatePose(FName(TEXT("Bend")), {FName(TEXT("Head"))}, {At(5.0)}, {});
	EXPECT_EQ(Asset->GetNumPoses(), 1);
	TArray<FTransform> Bend;
	ASSERT_TRUE(Asset->GetFullPose(0, Bend));
	EXPECT_TRUE(Bend[0].Equals(FTransform::Identity));
	EXPECT_EQ(Bend[1].GetTranslation().X, 5.0);
}
} // namespace
