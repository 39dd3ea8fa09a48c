#include "internals/name.h"

#include "syntax/literal.h"

namespace internals::name {

Name::Name(std::string value, syntax::Span span)
    : value(std::move(value)), span(span) {}
Name::Name(const Name& other) = default;
Name::Name(Name&& other) noexcept = default;
Name& Name::operator=(const Name& other) = default;
Name& Name::operator=(Name&& other) noexcept = default;
Name::~Name() = default;

Name Name::from_lit(const syntax::Lit& lit) {
  std::optional<syntax::StringLiteral> parsed =
      syntax::string_literal_value(lit.text);
  return Name{parsed ? std::move(parsed->value) : std::string(), lit.span};
}

Name Name::from_ident(const syntax::Ident& ident) {
  return Name{ident.to_string(), ident.span};
}

void to_tokens(const Name& name, syntax::TokenStream& out) {
  // The value is written through the escaping builder, so any text (quotes,
  // backslashes, control characters) gives a literal with exactly that value.
  out.push_literal(syntax::string_literal(name.value), name.span);
}

MultiName MultiName::from_attrs(Name source_name, attr::Attr<Name> ser_name,
                                attr::Attr<Name> de_name,
                                syntax::Opt<attr::VecAttr<Name>> aliases) {
  MultiName names;
  if (aliases) {
    for (Name& alias : std::move(*aliases).get()) {
      names.deserialize_aliases_.insert(std::move(alias));
    }
  }
  syntax::Opt<Name> ser = std::move(ser_name).get();
  syntax::Opt<Name> de = std::move(de_name).get();
  names.serialize_renamed_ = ser.has_value();
  names.deserialize_renamed_ = de.has_value();
  names.serialize_name_ = ser ? std::move(*ser) : source_name;
  names.deserialize_name_ = de ? std::move(*de) : std::move(source_name);
  return names;
}

void MultiName::rename_by_rules(attr::RenameAllRules rules, ApplyRule apply) {
  if (!serialize_renamed_) {
    serialize_name_.value = apply(rules.serialize, serialize_name_.value);
  }
  if (!deserialize_renamed_) {
    deserialize_name_.value = apply(rules.deserialize, deserialize_name_.value);
  }
  // Runs after the rules so that the accepted names hold the final text, not the source name.
  insert_alias(deserialize_name_);
}

}  // namespace internals::name
