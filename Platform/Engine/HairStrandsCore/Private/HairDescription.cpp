#include "HairDescription.h"

namespace HairAttribute
{
namespace Strand
{
const FName VertexCount(TEXT("VertexCount"));
} // namespace Strand
namespace Vertex
{
const FName Position(TEXT("Position"));
const FName Color(TEXT("Color"));
const FName Width(TEXT("Width"));
} // namespace Vertex
} // namespace HairAttribute
