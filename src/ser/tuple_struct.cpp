// The body of a tuple struct: `serialize_tuple_struct` with the number of
// fields that will be written, one statement per serialized field.
#include "fragment.h"
#include "ser/ser.h"
#include "syntax/quote.h"

namespace ser {

fragment::Fragment serialize_tuple_struct(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs) {
  syntax::List<syntax::TokenStream> statements = serialize_tuple_struct_visitor(
      fields, params, false, TupleTrait::SerializeTupleStruct);

  syntax::TokenStream start;
  VORNA_QUOTE(start, "0");
  syntax::TokenStream len = field_count(start, fields, [&](size_t i) {
    return get_member(params, fields[i],
                      internals::ast::Member::unnamed(static_cast<uint32_t>(i)));
  });

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    let #let_mut __vorna_state = _vorna::Serializer::serialize_tuple_struct(
        __serializer, #type_name, #len)?;
    #(#statements)*
    _vorna::ser::SerializeTupleStruct::end(__vorna_state)
  )",
              {"let_mut", mut_if(has_serialized_field(fields))},
              {"type_name", cattrs.name().serialize_name()}, {"len", len},
              {"statements", statements});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace ser
