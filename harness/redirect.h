#pragma once

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <utility>

/// Until the result goes out of scope, sends calls of a Windows function to a lambda. It gets the function
/// that it replaces, and then the arguments:
///
///     const auto full = REDIRECT(WriteFile, [&](auto original, HANDLE file, auto... rest) {
///         return ++writes < 3 ? original(file, rest...) : FALSE;
///     });
///
/// It holds for this program and every DLL that is not the system's, also those loaded later, and also for
/// what they look up with GetProcAddress. Redirections of one function nest, and end in reverse order.
#define REDIRECT(function, ...) harness::Redirect<decltype(&function)>(#function, __VA_ARGS__)

namespace harness {

/// One replacement in the import tables. A redirection that is no plain function uses `REDIRECT`.
class ImportPatch {
public:
    ImportPatch(const char* function, void* replacement);
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    ~ImportPatch();

    /// The enclosing replacement, or else the system's function; null until some module has asked for it.
    void* Original() const;

private:
    const char* function_;
    void* replacement_;
};

template <class Function, class Lambda>
class Redirection;

template <class Result, class... Arguments, class Lambda>
class Redirection<Result(WINAPI*)(Arguments...), Lambda> {
public:
    Redirection(const char* function, Lambda lambda) : lambda_(std::move(lambda)) {
        if (active_) throw std::logic_error("one REDIRECT is active twice");
        active_ = this;
        patch_.emplace(function, reinterpret_cast<void*>(&Call));
    }
    ~Redirection() {
        patch_.reset();
        active_ = nullptr;
    }

private:
    static Result WINAPI Call(Arguments... arguments) {
        const auto original = reinterpret_cast<Result(WINAPI*)(Arguments...)>(active_->patch_->Original());
        return static_cast<Result>(active_->lambda_(original, arguments...));
    }

    static inline Redirection* active_ = nullptr;  // every lambda has a type, and so a slot, of its own
    Lambda lambda_;
    std::optional<ImportPatch> patch_;
};

template <class Function, class Lambda>
[[nodiscard]] Redirection<Function, Lambda> Redirect(const char* function, Lambda lambda) {
    return {function, std::move(lambda)};
}

}  // namespace harness
