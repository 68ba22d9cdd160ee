// Copyright ZEV. All Rights Reserved.

#pragma once

namespace ZevWeftaCore
{
/** Texture coordinates. */
struct Vec2
{
	float X = 0.0f;
	float Y = 0.0f;

	bool operator==(const Vec2&) const = default;
};

/** Position, normal, tangent or colour without alpha. */
struct Vec3
{
	float X = 0.0f;
	float Y = 0.0f;
	float Z = 0.0f;

	bool operator==(const Vec3&) const = default;
};

/** Colour with alpha. */
struct Vec4
{
	float X = 0.0f;
	float Y = 0.0f;
	float Z = 0.0f;
	float W = 0.0f;

	bool operator==(const Vec4&) const = default;
};

/**
 * Ten floats carried unchanged. Which part is translation, rotation or scale is decided by the
 * runtime module's conversions, which apply the same mapping in both directions.
 */
struct Transform
{
	Vec3 Part1;
	Vec3 Part2;
	Vec4 Part3;

	bool operator==(const Transform&) const = default;
};
} // namespace ZevWeftaCore
