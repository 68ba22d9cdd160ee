/*
 * Stores a transform as a separate quaternion rotation, translation and per-axis scale. It applies
 * them to points, vectors and rotations, composes, inverts and relativises them, and converts to
 * and from matrices and strings. When no scale is negative, composition works directly on the
 * components. Otherwise both sides go through 4x4 matrices and are split again, keeping the
 * product of the scales. Most operations expect Rotation to be normalised; IsValid checks this and
 * NormalizeRotation restores it.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/QuatRotationTranslationMatrix.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// Scale, then rotation, then translation. A * B applies A first, then B (the
// matrix order), so a child's world transform is Child * Parent.
template <typename T>
struct alignas(16) TTransform
{
	static_assert(std::is_floating_point_v<T>, "TTransform takes a floating-point component type");

	using FReal = T;

protected:
	// The defaults form the identity: the unit quaternion (x,y,z,w) = (0,0,0,1), no translation
	// and unit scale.
	TQuat<T> Rotation = TQuat<T>(0, 0, 0, 1);
	TVector<T> Translation = TVector<T>(0, 0, 0);
	TVector<T> Scale3D = TVector<T>(1, 1, 1);

public:
	static const TTransform<T> Identity;

	constexpr TTransform() = default;
	// Same as the default constructor, because the member initialisers still apply.
	constexpr explicit TTransform(EForceInit) {}
	constexpr explicit TTransform(const TVector<T>& InTranslation)
		: Translation(InTranslation)
	{
	}
	constexpr explicit TTransform(const TQuat<T>& InRotation)
		: Rotation(InRotation)
	{
	}
	explicit TTransform(const TRotator<T>& InRotation)
		: Rotation(InRotation)
	{
	}
	constexpr TTransform(
		const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D = TVector<T>(1, 1, 1))
		: Rotation(InRotation)
		, Translation(InTranslation)
		, Scale3D(InScale3D)
	{
	}
	TTransform(const TRotator<T>& InRotation, const TVector<T>& InTranslation,
		const TVector<T>& InScale3D = TVector<T>(1, 1, 1))
		: Rotation(InRotation)
		, Translation(InTranslation)
		, Scale3D(InScale3D)
	{
	}
	explicit TTransform(const TMatrix<T>& InMatrix) { SetFromMatrix(InMatrix); }
	// From three (scaled) axes and a translation.
	TTransform(const TVector<T>& InX, const TVector<T>& InY, const TVector<T>& InZ, const TVector<T>& InTranslation)
	{
		// The axis lengths become the scale, and a mirrored set of axes gets a negative X scale
		// through SetFromMatrix.
		SetFromMatrix(TMatrix<T>(InX, InY, InZ, InTranslation));
	}
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) explicit TTransform(const TTransform<FArg>& From)
		: Rotation(TQuat<T>(From.GetRotation()))
		, Translation(TVector<T>(From.GetTranslation()))
		, Scale3D(TVector<T>(From.GetScale3D()))
	{
	}

	TQuat<T> GetRotation() const { return Rotation; }
	void SetRotation(const TQuat<T>& NewRotation) { Rotation = NewRotation; }
	TVector<T> GetTranslation() const { return Translation; }
	void SetTranslation(const TVector<T>& NewTranslation) { Translation = NewTranslation; }
	TVector<T> GetLocation() const { return Translation; }
	void SetLocation(const TVector<T>& Origin) { Translation = Origin; }
	TVector<T> GetScale3D() const { return Scale3D; }
	void SetScale3D(const TVector<T>& NewScale3D) { Scale3D = NewScale3D; }
	TRotator<T> Rotator() const { return Rotation.Rotator(); }
	const TQuat<T>& GetRotationRef() const { return Rotation; }

	void SetComponents(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	void SetIdentity() { *this = TTransform(); }
	void SetTranslationAndScale3D(const TVector<T>& NewTranslation, const TVector<T>& NewScale3D)
	{
		Translation = NewTranslation;
		Scale3D = NewScale3D;
	}
	void AddToTranslation(const TVector<T>& DeltaTranslation) { Translation += DeltaTranslation; }
	void MultiplyScale3D(const TVector<T>& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }
	// Multiply builds QuatB * QuatA so that A's rotation applies first. By the same rule, this
	// applies DeltaRotation before the current rotation, that is, in local space.
	void ConcatenateRotation(const TQuat<T>& DeltaRotation) { Rotation = Rotation * DeltaRotation; }
	void NormalizeRotation() { Rotation.Normalize(); }
	bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	// This is the product of the scales only, since a rotation has determinant 1. A negative value
	// means the transform mirrors.
	T GetDeterminant() const { return Scale3D.X * Scale3D.Y * Scale3D.Z; }
	T GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	T GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }
	TVector<T> GetScaledAxis(EAxis::Type InAxis) const
	{
		switch (InAxis)
		{
			case EAxis::X:
				// Returns the axis direction times its scale. For example, Scale3D (2,1,1) with
				// identity rotation gives the X axis (2,0,0).
				return TransformVector(TVector<T>(1, 0, 0));
			case EAxis::Y:
				return TransformVector(TVector<T>(0, 1, 0));
			case EAxis::Z:
				return TransformVector(TVector<T>(0, 0, 1));
			default:
				return TVector<T>::ZeroVector;
		}
	}
	TVector<T> GetUnitAxis(EAxis::Type InAxis) const
	{
		switch (InAxis)
		{
			case EAxis::X:
				return TransformVectorNoScale(TVector<T>(1, 0, 0));
			case EAxis::Y:
				return TransformVectorNoScale(TVector<T>(0, 1, 0));
			case EAxis::Z:
				return TransformVectorNoScale(TVector<T>(0, 0, 1));
			default:
				return TVector<T>::ZeroVector;
		}
	}
	TTransform GetScaled(T Scale) const
	{
		TTransform Result = *this;
		Result.Scale3D *= Scale;
		return Result;
	}
	TTransform GetScaled(const TVector<T>& Scale) const
	{
		TTransform Result = *this;
		Result.Scale3D *= Scale;
		return Result;
	}

	// The order is scale, then rotate, then translate. For example, identity rotation, Scale3D
	// (2,2,2) and Translation (10,0,0) map (1,0,0) to (12,0,0). Vectors skip the translation.
	TVector<T> TransformPosition(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	TVector<T> TransformPositionNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V) + Translation; }
	TVector<T> TransformVector(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V); }
	TVector<T> TransformVectorNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V); }
	TVector<T> InverseTransformPosition(const TVector<T>& V) const
	{
		// Applies the steps of TransformPosition in reverse order. A zero scale component gives 0
		// on that axis instead of infinity, so the axis collapses.
		return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
	}
	TVector<T> InverseTransformPositionNoScale(const TVector<T>& V) const
	{
		return Rotation.UnrotateVector(V - Translation);
	}
	TVector<T> InverseTransformVector(const TVector<T>& V) const
	{
		return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
	}
	TVector<T> InverseTransformVectorNoScale(const TVector<T>& V) const { return Rotation.UnrotateVector(V); }
	TQuat<T> TransformRotation(const TQuat<T>& Q) const { return Rotation * Q; }
	// Expresses Q in this transform's rotation frame.
	TQuat<T> InverseTransformRotation(const TQuat<T>& Q) const { return Rotation.Inverse() * Q; }

	// Exact for uniform scale; with non-uniform scale and rotation no
	// transform of this form is the exact inverse.
	TTransform Inverse() const
	{
		// The translation is -Translation scaled and then rotated by the inverses. For example,
		// identity rotation, scale 2 and translation (10,0,0) give InvScale 0.5 and InvTranslation
		// (-5,0,0), so (12,0,0) maps back to (1,0,0).
		const TQuat<T> InvRotation = Rotation.Inverse();
		const TVector<T> InvScale3D = GetSafeScaleReciprocal(Scale3D);
		const TVector<T> InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
		return TTransform(InvRotation, InvTranslation, InvScale3D);
	}

	TTransform operator*(const TTransform& Other) const
	{
		TTransform Output;
		Multiply(&Output, this, &Other);
		return Output;
	}
	TTransform& operator*=(const TTransform& Other)
	{
		TTransform Output;
		Multiply(&Output, this, &Other);
		return *this = Output;
	}
	// This transform followed by a rotation.
	TTransform operator*(const TQuat<T>& Other) const
	{
		TTransform Output;
		const TTransform OtherTransform(Other, TVector<T>::ZeroVector, TVector<T>(1, 1, 1));
		Multiply(&Output, this, &OtherTransform);
		return Output;
	}

	// OutTransform = A * B: A first, then B.
	static void Multiply(TTransform* OutTransform, const TTransform* A, const TTransform* B)
	{
		// If any scale component is negative, the result goes through matrix multiplication so
		// that mirroring stays consistent. The result's scale is then exactly A->Scale3D *
		// B->Scale3D.
		if (AnyHasNegativeScale(A->Scale3D, B->Scale3D))
		{
			ConstructTransformFromMatrixWithDesiredScale(
				A->ToMatrixWithScale(), B->ToMatrixWithScale(), A->Scale3D * B->Scale3D, *OutTransform);
			return;
		}
		const TQuat<T> QuatA = A->Rotation;
		const TQuat<T> QuatB = B->Rotation;
		// The product QuatB * QuatA applies A's rotation first.
		OutTransform->Rotation = QuatB * QuatA;
		OutTransform->Scale3D = A->Scale3D * B->Scale3D;
		// A's translation is scaled and rotated by B, then offset by B's translation. For example,
		// A.T (1,0,0), B scale 2, B rotated 90° about Z and B.T (0,0,5) give (0,2,5).
		OutTransform->Translation = QuatB.RotateVector(B->Scale3D * A->Translation) + B->Translation;
	}

	// The transform X with X * Other = this: this expressed in Other's space.
	TTransform GetRelativeTransform(const TTransform& Other) const
	{
		TTransform Result;
		if (AnyHasNegativeScale(Scale3D, Other.Scale3D))
		{
			// The matrix path divides out Other's scale and multiplies by Other's inverse matrix.
			const TVector<T> DesiredScale3D = Scale3D * GetSafeScaleReciprocal(Other.Scale3D, T(UE_SMALL_NUMBER));
			ConstructTransformFromMatrixWithDesiredScale(
				ToMatrixWithScale(), Other.ToMatrixWithScale().Inverse(), DesiredScale3D, Result);
			return Result;
		}
		const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D, T(UE_SMALL_NUMBER));
		Result.Scale3D = Scale3D * SafeRecipScale3D;
		// If Other's rotation is not normalised, the whole result is Identity, scale included.
		if (!Other.Rotation.IsNormalized())
		{
			return Identity;
		}
		const TQuat<T> Inverse = Other.Rotation.Inverse();
		Result.Rotation = Inverse * Rotation;
		// Undoes Other in reverse order: subtract its translation, unrotate, then divide by its
		// scale. For example, a translation of (12,0,0) relative to Other with T (10,0,0), scale 2
		// and identity rotation gives (1,0,0).
		Result.Translation = Inverse.RotateVector(Translation - Other.Translation) * SafeRecipScale3D;
		return Result;
	}
	void SetToRelativeTransform(const TTransform& ParentTransform) { *this = GetRelativeTransform(ParentTransform); }

	TMatrix<T> ToMatrixWithScale() const
	{
		TMatrix<T> OutMatrix = TQuatRotationTranslationMatrix<T>(Rotation, Translation);
		// Row r is rotated axis r, so scaling row r by Scale3D[r] applies the scale before the
		// rotation in row-vector form. Row 3, the translation, is left unscaled.
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				OutMatrix.M[Row][Col] *= Scale3D[Row];
			}
		}
		return OutMatrix;
	}
	TMatrix<T> ToMatrixNoScale() const { return TQuatRotationTranslationMatrix<T>(Rotation, Translation); }
	TMatrix<T> ToInverseMatrixWithScale() const { return ToMatrixWithScale().Inverse(); }

	// Splits a matrix into scale, rotation and translation. A mirroring
	// matrix gets a negative X scale.
	void SetFromMatrix(const TMatrix<T>& InMatrix)
	{
		TMatrix<T> M = InMatrix;
		Scale3D = M.ExtractScaling();
		// A mirrored matrix has a negative determinant. Flipping X, in both the scale and the
		// axis, leaves a proper rotation that a quaternion can represent.
		if (InMatrix.Determinant() < T(0))
		{
			Scale3D.X *= T(-1);
			M.SetAxis(0, -M.GetScaledAxis(EAxis::X));
		}
		Rotation = TQuat<T>(M);
		Rotation.Normalize();
		// The translation comes from the input matrix's origin row.
		Translation = InMatrix.GetOrigin();
	}

	bool RotationEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance);
	}
	bool TranslationEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Translation.Equals(Other.Translation, Tolerance);
	}
	bool Scale3DEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	bool Equals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance) &&
			Scale3DEquals(Other, Tolerance);
	}
	bool EqualsNoScale(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance);
	}
	static bool AreRotationsEqual(const TTransform& A, const TTransform& B, T Tolerance = UE_KINDA_SMALL_NUMBER)
	{
		return A.RotationEquals(B, Tolerance);
	}
	static bool AreTranslationsEqual(const TTransform& A, const TTransform& B, T Tolerance = UE_KINDA_SMALL_NUMBER)
	{
		return A.TranslationEquals(B, Tolerance);
	}
	static bool AreScale3DsEqual(const TTransform& A, const TTransform& B, T Tolerance = UE_KINDA_SMALL_NUMBER)
	{
		return A.Scale3DEquals(B, Tolerance);
	}
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }
	bool IsValid() const { return !ContainsNaN() && Rotation.IsNormalized(); }

	// "Translation|Rotation|Scale" with the rotation as pitch, yaw, roll in degrees.
	FString ToString() const
	{
		// The rotation is printed as a rotator, so InitFromString gets back an equivalent
		// quaternion but not necessarily a bitwise identical one.
		const TRotator<T> R = Rotator();
		return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch,
			R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
	}
	FString ToHumanReadableString() const
	{
		const TRotator<T> R = Rotator();
		return FString::Printf(TEXT("Rotation: Pitch %f Yaw %f Roll %f\nTranslation: %f %f %f\nScale3D: %f %f %f\n"),
			R.Pitch, R.Yaw, R.Roll, Translation.X, Translation.Y, Translation.Z, Scale3D.X, Scale3D.Y, Scale3D.Z);
	}
	// Reads the form ToString writes.
	bool InitFromString(const FString& InSourceString)
	{
		TArray<FString> Parts;
		// Needs exactly three '|'-separated parts, each with exactly three comma-separated
		// numbers. Any other input returns false and leaves this transform unchanged, because the
		// fields are only assigned after every value has parsed.
		if (InSourceString.ParseIntoArray(Parts, TEXT("|"), true) != 3)
		{
			return false;
		}
		T Values[9];
		for (int32 Part = 0; Part < 3; ++Part)
		{
			TArray<FString> Components;
			if (Parts[Part].ParseIntoArray(Components, TEXT(","), true) != 3)
			{
				return false;
			}
			for (int32 Component = 0; Component < 3; ++Component)
			{
				const FString Trimmed = Components[Component].TrimStartAndEnd();
				if (!Trimmed.IsNumeric())
				{
					return false;
				}
				Values[Part * 3 + Component] = (T)FCString::Atod(*Trimmed);
			}
		}
		Translation = TVector<T>(Values[0], Values[1], Values[2]);
		// The values are pitch, yaw and roll in ToString's order, converted back to a quaternion.
		Rotation = TQuat<T>(TRotator<T>(Values[3], Values[4], Values[5]));
		Scale3D = TVector<T>(Values[6], Values[7], Values[8]);
		return true;
	}

	static bool AnyHasNegativeScale(const TVector<T>& InScale3D, const TVector<T>& InOtherScale3D)
	{
		return InScale3D.X < T(0) || InScale3D.Y < T(0) || InScale3D.Z < T(0) || InOtherScale3D.X < T(0) ||
			InOtherScale3D.Y < T(0) || InOtherScale3D.Z < T(0);
	}
	// 1/x per component, 0 where the component is within the tolerance of 0.
	static TVector<T> GetSafeScaleReciprocal(const TVector<T>& InScale, T Tolerance = UE_SMALL_NUMBER)
	{
		TVector<T> SafeReciprocalScale;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			// For example, (2, 0, -4) gives (0.5, 0, -0.25).
			SafeReciprocalScale[Index] = FMath::Abs(InScale[Index]) <= Tolerance ? T(0) : T(1) / InScale[Index];
		}
		return SafeReciprocalScale;
	}

private:
	// Multiplies two matrices and rebuilds a transform keeping the requested
	// (possibly negative) scale.
	static void ConstructTransformFromMatrixWithDesiredScale(
		const TMatrix<T>& AMatrix, const TMatrix<T>& BMatrix, const TVector<T>& DesiredScale, TTransform& OutTransform)
	{
		// The scale is removed from the product and put back only as signs, so the axes keep unit
		// length while matching DesiredScale's mirroring. The magnitudes go straight to Scale3D.
		TMatrix<T> M = AMatrix * BMatrix;
		M.RemoveScaling();
		const TVector<T> SignedScale = DesiredScale.GetSignVector();
		M.SetAxis(0, M.GetScaledAxis(EAxis::X) * SignedScale.X);
		M.SetAxis(1, M.GetScaledAxis(EAxis::Y) * SignedScale.Y);
		M.SetAxis(2, M.GetScaledAxis(EAxis::Z) * SignedScale.Z);
		TQuat<T> NewRotation(M);
		NewRotation.Normalize();
		OutTransform.Scale3D = DesiredScale;
		OutTransform.Rotation = NewRotation;
		// The translation is the origin of the combined matrix.
		OutTransform.Translation = M.GetOrigin();
	}
};

template <typename T>
inline const TTransform<T> TTransform<T>::Identity(TQuat<T>(0, 0, 0, 1), TVector<T>(0, 0, 0), TVector<T>(1, 1, 1));

template <typename T>
inline uint32 GetTypeHash(const TTransform<T>& Transform)
{
	// Combines the three component hashes with a multiplier of 31, so the order matters. Only the
	// stored values are hashed, so transforms that are Equals within a tolerance can hash
	// differently.
	uint32 Hash = GetTypeHash(Transform.GetRotation());
	Hash = Hash * 31u + GetTypeHash(Transform.GetTranslation());
	return Hash * 31u + GetTypeHash(Transform.GetScale3D());
}

}
}
