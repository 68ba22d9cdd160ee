#pragma once

#include "CoreMinimal.h"

#include <cstring>

// Writes a sample's bytes: plain values byte by byte and quantised values packed bit by bit,
// least significant bit first. A run of packed values ends on a byte boundary.
class FGeometryCacheSampleWriter
{
public:
	explicit FGeometryCacheSampleWriter(TArray<uint8>& InBytes)
		: Bytes(InBytes)
	{
	}

	template <typename T>
	void Write(const T& Value)
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		const int32 Offset = Bytes.Num();
		Bytes.AddUninitialized(sizeof(T));
		std::memcpy(Bytes.GetData() + Offset, &Value, sizeof(T));
	}

	template <typename T>
	void WriteArray(const TArray<T>& Values)
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		const int32 Size = Values.Num() * static_cast<int32>(sizeof(T));
		const int32 Offset = Bytes.Num();
		Bytes.AddUninitialized(Size);
		if (Size > 0)
		{
			std::memcpy(Bytes.GetData() + Offset, Values.GetData(), static_cast<size_t>(Size));
		}
	}

	// Packed bits gather in a 64-bit accumulator and leave it a whole byte at a time.
	void WriteBits(uint32 Value, int32 NumBits)
	{
		const uint64 Bits = NumBits < 32 ? (Value & ((1u << NumBits) - 1u)) : Value;
		Accumulator |= Bits << AccumulatedBits;
		AccumulatedBits += NumBits;
		while (AccumulatedBits >= 8)
		{
			Bytes.Add(static_cast<uint8>(Accumulator));
			Accumulator >>= 8;
			AccumulatedBits -= 8;
		}
	}

	// Ends a run of packed bits: a last partial byte is written, padded with zeros.
	void FlushBits()
	{
		if (AccumulatedBits > 0)
		{
			Bytes.Add(static_cast<uint8>(Accumulator));
		}
		Accumulator = 0;
		AccumulatedBits = 0;
	}

private:
	TArray<uint8>& Bytes;
	uint64 Accumulator = 0;
	int32 AccumulatedBits = 0;
};

// Reads what FGeometryCacheSampleWriter wrote. Reading past the end fails: every read after that
// gives zero and IsValid is false.
class FGeometryCacheSampleReader
{
public:
	explicit FGeometryCacheSampleReader(TArrayView<const uint8> InBytes)
		: Bytes(InBytes)
	{
	}

	template <typename T>
	T Read()
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		T Value{};
		if (!Take(sizeof(T)))
		{
			return Value;
		}
		std::memcpy(&Value, Bytes.GetData() + Offset - sizeof(T), sizeof(T));
		return Value;
	}

	template <typename T>
	bool ReadArray(int32 Count, TArray<T>& OutValues)
	{
		OutValues.Reset();
		if (!Fits(static_cast<uint64>(Count) * sizeof(T)))
		{
			bValid = false;
			return false;
		}
		OutValues.Reserve(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			OutValues.Add(Read<T>());
		}
		return bValid;
	}

	uint32 ReadBits(int32 NumBits)
	{
		uint32 Value = 0;
		for (int32 Bit = 0; Bit < NumBits; ++Bit)
		{
			if (BitCount == 0 && !Take(1))
			{
				return 0;
			}
			const uint8 Byte = Bytes[Offset - 1];
			Value |= static_cast<uint32>((Byte >> BitCount) & 1u) << Bit;
			BitCount = (BitCount + 1) % 8;
		}
		return Value;
	}

	void FlushBits() { BitCount = 0; }

	// Whether Size more bytes are left.
	bool Fits(uint64 Size) const { return static_cast<uint64>(Bytes.Num() - Offset) >= Size; }
	bool IsValid() const { return bValid; }
	bool IsAtEnd() const { return Offset == Bytes.Num(); }

private:
	bool Take(int32 Size)
	{
		if (!bValid || !Fits(Size))
		{
			bValid = false;
			return false;
		}
		Offset += Size;
		return true;
	}

	TArrayView<const uint8> Bytes;
	int32 Offset = 0;
	int32 BitCount = 0;
	bool bValid = true;
};
