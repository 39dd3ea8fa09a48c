// The attribute model: holders, value readers and the attribute sets of the
// container, its variants and its fields.
#ifndef VORNA_INTERNALS_ATTR_H
#define VORNA_INTERNALS_ATTR_H

#include "internals/attr/container.h"
#include "internals/attr/field.h"
#include "internals/attr/holders.h"
#include "internals/attr/readers.h"
#include "internals/attr/types.h"
#include "internals/attr/variant.h"

#endif  // VORNA_INTERNALS_ATTR_H
