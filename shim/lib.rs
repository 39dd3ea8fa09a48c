//! `Serialize` and `Deserialize` derive macros for the `vorna` serialization
//! library.
//!
// The reference is read by rustdoc only (documentation and doc tests), so
// that building the crate needs nothing but its sources.
#![cfg_attr(doc, doc = include_str!("../docs/reference.md"))]

// The code generator is a C++ core linked into this crate. This file only
// carries tokens across: it encodes the compiler's token stream into the
// byte format documented in `src/bridge/abi.h`, keeping every span in a
// table on this side, calls the core, and rebuilds the compiler's tokens
// from the core's answer. Most of the answer is at the call site and comes
// as source text, lexed by the compiler in one call; only the tokens at
// other spans, and the groups that hold them, are built one by one.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::os::raw::c_void;
use std::str::FromStr;

/// Derives `vorna::Serialize` for a struct or an enum.
///
#[cfg_attr(doc, doc = include_str!("../docs/serialize.md"))]
#[proc_macro_derive(Serialize, attributes(vorna))]
pub fn derive_serialize(input: TokenStream) -> TokenStream {
    expand(ENTRY_SERIALIZE, input)
}

/// Derives `vorna::Deserialize<'de>` for a struct or an enum.
///
#[cfg_attr(doc, doc = include_str!("../docs/deserialize.md"))]
#[proc_macro_derive(Deserialize, attributes(vorna))]
pub fn derive_deserialize(input: TokenStream) -> TokenStream {
    expand(ENTRY_DESERIALIZE, input)
}

/// Returns its input after a round trip through the core; for the bridge's
/// own tests only.
#[cfg(feature = "bridge-echo")]
#[doc(hidden)]
#[proc_macro]
pub fn __vorna_bridge_echo(input: TokenStream) -> TokenStream {
    expand(ENTRY_ECHO, input)
}

/// Returns its input after a round trip through the core with every span set
/// to the call site; for the bridge's own tests only.
#[cfg(feature = "bridge-echo")]
#[doc(hidden)]
#[proc_macro]
pub fn __vorna_bridge_echo_call_site(input: TokenStream) -> TokenStream {
    expand(ENTRY_ECHO_CALL_SITE, input)
}

// The entries of the core (VORNA_ENTRY_* in abi.h).
const ENTRY_SERIALIZE: u32 = 0;
const ENTRY_DESERIALIZE: u32 = 1;
#[cfg(feature = "bridge-echo")]
const ENTRY_ECHO: u32 = 2;
#[cfg(feature = "bridge-echo")]
const ENTRY_ECHO_CALL_SITE: u32 = 3;

// The encoding's constants (abi.h).
const MAGIC: [u8; 4] = [b'V', b'R', b'N', 2];
const STATUS_TOKENS: u8 = 0;
const STATUS_INTERNAL_ERROR: u8 = 1;
const KIND_GROUP: u8 = 0;
const KIND_IDENT: u8 = 1;
const KIND_PUNCT: u8 = 2;
const KIND_LITERAL: u8 = 3;
const KIND_TEXT: u8 = 4;
const MAX_DEPTH: usize = 256;
const PUNCT_CHARS: &str = "=<>!~+-*/%^&|@.,;:#$?'";

/// A buffer the core allocated (`VornaBuffer` in abi.h).
#[repr(C)]
struct VornaBuffer {
    data: *const u8,
    len: usize,
    owner: *mut c_void,
}

extern "C" {
    fn vorna_expand(entry: u32, input: *const u8, input_len: usize) -> VornaBuffer;
    fn vorna_buffer_free(buffer: VornaBuffer);
}

/// Frees the core's buffer when dropped, also when decoding panics.
struct OwnedBuffer(VornaBuffer);

impl OwnedBuffer {
    fn bytes(&self) -> &[u8] {
        // SAFETY: a non-null `data` points to `len` initialised bytes that the
        // core keeps alive and unchanged until `vorna_buffer_free`, which only
        // `drop` calls, after every borrow of `self` has ended.
        unsafe { std::slice::from_raw_parts(self.0.data, self.0.len) }
    }
}

impl Drop for OwnedBuffer {
    fn drop(&mut self) {
        let buffer = VornaBuffer {
            data: self.0.data,
            len: self.0.len,
            owner: self.0.owner,
        };
        // SAFETY: the buffer came from `vorna_expand` and is freed once, here.
        unsafe { vorna_buffer_free(buffer) }
    }
}

/// Runs one entry of the core on `input` and rebuilds its answer.
fn expand(entry: u32, input: TokenStream) -> TokenStream {
    let mut encoder = Encoder {
        bytes: Vec::new(),
        spans: vec![Span::call_site()],
        dollar_idents: Vec::new(),
    };
    encoder.bytes.extend_from_slice(&MAGIC);
    encoder.bytes.extend_from_slice(&[0; 4]); // the span count, patched below
    encoder.stream(input, 0);
    let span_count = u32::try_from(encoder.spans.len())
        .unwrap_or_else(|_| panic!("vorna_derive: input has too many tokens"));
    encoder.bytes[4..8].copy_from_slice(&span_count.to_le_bytes());

    // SAFETY: `vorna_expand` only reads `input_len` bytes from `input`, which
    // outlives the call; it never unwinds (it catches everything), and the
    // returned buffer is handed to `OwnedBuffer`, which frees it exactly once.
    let output =
        OwnedBuffer(unsafe { vorna_expand(entry, encoder.bytes.as_ptr(), encoder.bytes.len()) });
    if output.0.data.is_null() {
        panic!("internal error: out of memory");
    }
    let mut decoder = Decoder {
        bytes: output.bytes(),
        pos: 0,
        input: &encoder,
        runs: TokenStream::new().into_iter(),
    };
    match decoder.output() {
        Ok(Answer::Tokens(tokens)) => tokens,
        Ok(Answer::InternalError(message)) => panic!("{}", message),
        Err(fault) => panic!("vorna_derive: malformed token buffer from the core: {fault}"),
    }
}

/// Writes the compiler's tokens in the bridge encoding.
struct Encoder {
    bytes: Vec<u8>,
    /// The span table: the id of a span is its index; 0 is the call site.
    spans: Vec<Span>,
    /// Identifiers such as `$crate` that cannot be rebuilt from their text,
    /// with their span ids.
    dollar_idents: Vec<(u32, Ident)>,
}

impl Encoder {
    fn u32(&mut self, value: u32) {
        self.bytes.extend_from_slice(&value.to_le_bytes());
    }

    fn len(&mut self, len: usize) {
        let len = u32::try_from(len).unwrap_or_else(|_| panic!("vorna_derive: input too large"));
        self.u32(len);
    }

    fn str(&mut self, text: &str) {
        self.len(text.len());
        self.bytes.extend_from_slice(text.as_bytes());
    }

    fn span(&mut self, span: Span) -> u32 {
        let id = u32::try_from(self.spans.len())
            .unwrap_or_else(|_| panic!("vorna_derive: input has too many tokens"));
        self.spans.push(span);
        self.u32(id);
        id
    }

    /// Writes a stream whose trees are `depth` groups deep. A group nested
    /// deeper than the core accepts is written without its trees: the core
    /// answers it with a "nesting too deep" error at its open delimiter, and
    /// the recursion here stays as shallow as the core's walks.
    fn stream(&mut self, stream: TokenStream, depth: usize) {
        // The count is known only at the end: reserve it, patch it then.
        let count_at = self.bytes.len();
        self.u32(0);
        let mut count = 0usize;
        for tree in stream {
            count += 1;
            match tree {
                TokenTree::Group(group) => {
                    self.bytes.push(KIND_GROUP);
                    self.bytes.push(match group.delimiter() {
                        Delimiter::Parenthesis => 0,
                        Delimiter::Brace => 1,
                        Delimiter::Bracket => 2,
                        Delimiter::None => 3,
                    });
                    self.span(group.span());
                    self.span(group.span_open());
                    self.span(group.span_close());
                    if depth + 1 > MAX_DEPTH {
                        self.u32(0);
                    } else {
                        self.stream(group.stream(), depth + 1);
                    }
                }
                TokenTree::Ident(ident) => {
                    self.bytes.push(KIND_IDENT);
                    let id = self.span(ident.span());
                    let text = ident.to_string();
                    match text.strip_prefix("r#") {
                        Some(name) => {
                            self.bytes.push(1);
                            self.str(name);
                        }
                        None => {
                            self.bytes.push(0);
                            self.str(&text);
                        }
                    }
                    if text.starts_with('$') {
                        self.dollar_idents.push((id, ident));
                    }
                }
                TokenTree::Punct(punct) => {
                    self.bytes.push(KIND_PUNCT);
                    self.span(punct.span());
                    let ch = punct.as_char();
                    // The compiler's puncts are ASCII; anything else would be
                    // refused by the core's decoder.
                    self.bytes.push(if ch.is_ascii() { ch as u8 } else { 0 });
                    self.bytes.push(match punct.spacing() {
                        Spacing::Joint => 1,
                        Spacing::Alone => 0,
                    });
                }
                TokenTree::Literal(literal) => {
                    self.bytes.push(KIND_LITERAL);
                    self.span(literal.span());
                    self.str(&literal.to_string());
                }
            }
        }
        let count =
            u32::try_from(count).unwrap_or_else(|_| panic!("vorna_derive: input too large"));
        self.bytes[count_at..count_at + 4].copy_from_slice(&count.to_le_bytes());
    }
}

/// What the core answered.
enum Answer {
    Tokens(TokenStream),
    InternalError(String),
}

/// Reads the core's answer, checking every byte.
struct Decoder<'a> {
    bytes: &'a [u8],
    pos: usize,
    /// The encoded input, with its span table.
    input: &'a Encoder,
    /// The runs of the output's text not yet taken: parenthesized groups.
    runs: proc_macro::token_stream::IntoIter,
}

/// A stream being rebuilt: its pieces so far (runs of text, and runs of
/// trees already joined), the trees built one by one since the last piece,
/// how many entries are still to come, and for a group its delimiter and
/// span.
struct Frame {
    pieces: Vec<TokenStream>,
    trees: Vec<TokenTree>,
    remaining: u32,
    /// The delimiter, span id and span of the group being rebuilt.
    group: Option<(Delimiter, u32, Span)>,
}

impl Frame {
    fn new(remaining: u32, group: Option<(Delimiter, u32, Span)>) -> Frame {
        Frame {
            pieces: Vec::new(),
            trees: Vec::new(),
            remaining,
            group,
        }
    }

    /// Joins the trees built one by one into a piece (one call).
    fn flush(&mut self) {
        if !self.trees.is_empty() {
            let trees = std::mem::take(&mut self.trees);
            self.pieces.push(trees.into_iter().collect());
        }
    }

    /// The whole stream (one call, two when it mixes text and trees).
    fn finish(mut self) -> TokenStream {
        if self.pieces.is_empty() {
            return self.trees.into_iter().collect();
        }
        self.flush();
        // Extending the first piece, which nothing else holds, saves the
        // compiler a copy of it.
        let mut pieces = self.pieces.into_iter();
        let mut stream = pieces.next().expect("a piece");
        stream.extend(pieces);
        stream
    }
}

/// The span id of `Span::call_site()`, the span new tokens already have: no
/// `set_span` call (one more round trip to the compiler) is needed for it.
const CALL_SITE: u32 = 0;

impl<'a> Decoder<'a> {
    fn fault<T>(&self, what: &str) -> Result<T, String> {
        Err(format!("{what} at byte {}", self.pos))
    }

    fn u8(&mut self, what: &str) -> Result<u8, String> {
        match self.bytes.get(self.pos) {
            Some(&byte) => {
                self.pos += 1;
                Ok(byte)
            }
            None => self.fault(&format!("truncated {what}")),
        }
    }

    fn u32(&mut self, what: &str) -> Result<u32, String> {
        match self.bytes.get(self.pos..self.pos + 4) {
            Some(word) => {
                self.pos += 4;
                Ok(u32::from_le_bytes([word[0], word[1], word[2], word[3]]))
            }
            None => self.fault(&format!("truncated {what}")),
        }
    }

    fn str(&mut self, what: &str) -> Result<&'a str, String> {
        let len = self.u32(what)? as usize;
        let bytes: &'a [u8] = self.bytes;
        let Some(raw) = self
            .pos
            .checked_add(len)
            .and_then(|end| bytes.get(self.pos..end))
        else {
            return self.fault(&format!("truncated {what}"));
        };
        let Ok(text) = std::str::from_utf8(raw) else {
            return self.fault(&format!("{what} is not UTF-8"));
        };
        self.pos += len;
        Ok(text)
    }

    /// Reads a span id and returns it with its span.
    fn span(&mut self) -> Result<(u32, Span), String> {
        let id = self.u32("span")?;
        match self.input.spans.get(id as usize) {
            Some(&span) => Ok((id, span)),
            None => self.fault(&format!("span id {id} out of range")),
        }
    }

    fn output(&mut self) -> Result<Answer, String> {
        if self.bytes.get(..4) != Some(&MAGIC[..]) {
            return self.fault("missing header");
        }
        self.pos = 4;
        let answer = match self.u8("status")? {
            STATUS_TOKENS => {
                let text = self.str("text")?;
                if !text.is_empty() {
                    let Ok(runs) = TokenStream::from_str(text) else {
                        return self.fault("text does not lex");
                    };
                    self.runs = runs.into_iter();
                }
                let tokens = self.stream()?;
                if self.runs.next().is_some() {
                    return self.fault("text runs left unused");
                }
                Answer::Tokens(tokens)
            }
            STATUS_INTERNAL_ERROR => Answer::InternalError(self.str("message")?.to_string()),
            _ => return self.fault("unknown status"),
        };
        if self.pos != self.bytes.len() {
            return self.fault("trailing bytes");
        }
        Ok(answer)
    }

    /// Rebuilds a stream without recursion, like the core's decoder.
    fn stream(&mut self) -> Result<TokenStream, String> {
        let count = self.u32("tree count")?;
        let mut stack = vec![Frame::new(count, None)];
        loop {
            let top = stack.last_mut().expect("the root frame is popped last");
            if top.remaining == 0 {
                let done = stack.pop().expect("checked above");
                let group = done.group;
                let stream = done.finish();
                let Some((delimiter, span_id, span)) = group else {
                    return Ok(stream);
                };
                // An invisible group built by a macro is parsed as if its
                // tokens stood there alone (unlike one from a macro fragment
                // such as `$t:ty`); no macro can build the other kind.
                let mut group = Group::new(delimiter, stream);
                if span_id != CALL_SITE {
                    group.set_span(span);
                }
                stack
                    .last_mut()
                    .expect("a group has a parent")
                    .trees
                    .push(TokenTree::Group(group));
                continue;
            }
            top.remaining -= 1;
            match self.u8("tree kind")? {
                KIND_GROUP => {
                    let delimiter = match self.u8("delimiter")? {
                        0 => Delimiter::Parenthesis,
                        1 => Delimiter::Brace,
                        2 => Delimiter::Bracket,
                        3 => Delimiter::None,
                        _ => return self.fault("unknown delimiter"),
                    };
                    let (span_id, span) = self.span()?;
                    // The compiler sets both delimiter spans from the whole.
                    self.span()?;
                    self.span()?;
                    let remaining = self.u32("tree count")?;
                    if stack.len() > MAX_DEPTH {
                        return self.fault("groups nested too deeply");
                    }
                    stack.push(Frame::new(remaining, Some((delimiter, span_id, span))));
                }
                KIND_TEXT => {
                    let Some(TokenTree::Group(run)) = self.runs.next() else {
                        return self.fault("more text entries than runs");
                    };
                    if run.delimiter() != Delimiter::Parenthesis {
                        return self.fault("text is not runs");
                    }
                    let top = stack.last_mut().expect("not empty");
                    top.flush();
                    top.pieces.push(run.stream());
                }
                KIND_IDENT => {
                    let tree = self.ident()?;
                    stack.last_mut().expect("not empty").trees.push(tree);
                }
                KIND_PUNCT => {
                    let (span_id, span) = self.span()?;
                    let ch = self.u8("punct")? as char;
                    if !PUNCT_CHARS.contains(ch) {
                        return self.fault("bad punct character");
                    }
                    let spacing = match self.u8("spacing")? {
                        0 => Spacing::Alone,
                        1 => Spacing::Joint,
                        _ => return self.fault("bad spacing"),
                    };
                    let mut punct = Punct::new(ch, spacing);
                    if span_id != CALL_SITE {
                        punct.set_span(span);
                    }
                    stack
                        .last_mut()
                        .expect("not empty")
                        .trees
                        .push(TokenTree::Punct(punct));
                }
                KIND_LITERAL => {
                    let (span_id, span) = self.span()?;
                    let text = self.str("literal")?;
                    let Ok(mut literal) = Literal::from_str(text) else {
                        return self.fault(&format!("invalid literal `{text}`"));
                    };
                    if span_id != CALL_SITE {
                        literal.set_span(span);
                    }
                    stack
                        .last_mut()
                        .expect("not empty")
                        .trees
                        .push(TokenTree::Literal(literal));
                }
                _ => return self.fault("unknown tree kind"),
            }
        }
    }

    fn ident(&mut self) -> Result<TokenTree, String> {
        let (id, span) = self.span()?;
        let raw = match self.u8("raw flag")? {
            0 => false,
            1 => true,
            _ => return self.fault("bad raw flag"),
        };
        let text = self.str("identifier")?;
        if text.is_empty() {
            return self.fault("empty identifier");
        }
        if text.starts_with('$') && !raw {
            // `$crate` has no constructor: reuse the compiler's own token,
            // the one that came in at this span if the core kept it there.
            let same_text = || {
                self.input
                    .dollar_idents
                    .iter()
                    .filter(|(_, ident)| ident.to_string() == text)
            };
            if let Some((_, ident)) = same_text().find(|(at, _)| *at == id) {
                return Ok(TokenTree::Ident(ident.clone()));
            }
            let Some((_, ident)) = same_text().next() else {
                return self.fault(&format!("identifier `{text}` not taken from the input"));
            };
            let mut ident = ident.clone();
            ident.set_span(span);
            return Ok(TokenTree::Ident(ident));
        }
        Ok(TokenTree::Ident(if raw {
            Ident::new_raw(text, span)
        } else {
            Ident::new(text, span)
        }))
    }
}
