// The server's form parser on any body: it never crashes, and whatever it accepts encodes back to the same fields.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto form = server::Form::Parse(body);
    if (!form) return 0;
    auto again = server::Form::Parse(server::Form::Encode(form->Fields()));
    if (!again || again->Fields() != form->Fields()) std::abort();
    return 0;
}
