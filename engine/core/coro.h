#pragma once
// One place that knows where the coroutine library lives: libc++ 14 still ships it as
// <experimental/coroutine>, libstdc++ and newer libc++ as <coroutine>.

#include <version>  // defines _LIBCPP_VERSION on libc++

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <experimental/coroutine>
#define KURLOS_CORO_NS std::experimental
// Clang 14 warns at every coroutine defined over the experimental library, which is the only one
// libc++ 14 has; the warning is about a future we already handle above.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#else
#include <coroutine>
#define KURLOS_CORO_NS std
#endif

namespace eng::coro {
using KURLOS_CORO_NS::coroutine_handle;
using KURLOS_CORO_NS::noop_coroutine;
using KURLOS_CORO_NS::suspend_always;
using KURLOS_CORO_NS::suspend_never;
}  // namespace eng::coro

#undef KURLOS_CORO_NS
