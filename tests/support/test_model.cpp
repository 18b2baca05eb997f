/*
 * Builds the XML of a small settings model from strings and loads a validator from it. List,
 * Integer and String each return one F element. Sections joins such elements with the rules and a
 * priority order, and TestModel hands the result to its folder, which then serves as the loader's
 * locator.
 */
#include "tests/support/test_model.h"

#include <stdexcept>

using namespace UICore;
using std::to_string;

namespace test_model {
namespace {

std::string Function(Fid fid, const std::string& attributes, const std::string& elements) {
    return "<F f='" + to_string(fid) + "' " + attributes + ">" + elements + "</F>";
}

std::vector<Fid> InOrderOfAppearance(const std::string& functions) {
    constexpr std::string_view kOpening = "<F f=";
    std::vector<Fid> order;
    for (size_t at = functions.find(kOpening); at != std::string::npos; at = functions.find(kOpening, at + 1)) {
        // The + 1 steps over the opening quote, so "<F f='26' " gives 26; strtoul stops at the
        // closing quote.
        order.push_back(std::strtoul(&functions[at + kOpening.size() + 1], nullptr, 10));
    }
    return order;
}

std::string Section(const std::string& name, const std::string& content) {
    // A section without content is left out altogether, tags included.
    return content.empty() ? "" : "<" + name + ">" + content + "</" + name + ">";
}

}  // namespace

std::string List(Fid fid, const std::vector<Eid>& eids, const std::string& attributes) {
    std::string elements;
    // `elements` is empty only while the first entry is built, so {9, 11} marks 9 alone as the
    // default.
    for (const Eid eid : eids) elements += "<E e='" + to_string(eid) + (elements.empty() ? "' D='t'/>" : "'/>");
    return Function(fid, attributes, elements);
}

std::string Integer(Fid fid, int32_t value, int32_t min, int32_t max, const std::string& attributes) {
    return Function(
        fid, "t='2' " + attributes,
        "<E e='0' D='t'><V n='" + to_string(min) + "' x='" + to_string(max) + "'>" + to_string(value) + "</V></E>");
}

std::string String(Fid fid, const std::string& text, int32_t maxLength, const std::string& attributes) {
    return Function(fid, "t='4' " + attributes,
                    "<E e='0' D='t'><S g='" + to_string(maxLength) + "'>" + text + "</S></E>");
}

std::string Sections(const ModelText& text) {
    std::string order;
    for (const Fid fid : text.priority.empty() ? InOrderOfAppearance(text.functions) : text.priority) {
        order += "<F f='" + to_string(fid) + "'/>";
    }
    return Section("i", text.info) + Section("f", text.functions) + Section("p", text.rules) + Section("y", order);
}

TestModel::TestModel(const ModelText& text, const LoadOptions& options) : folder_(Sections(text)), options_(options) {
    // options_ holds pointers to this object's own members, so they must be in place before Reload
    // passes them on.
    userFile_.Initialize(folder_.PathOf(DriverFileId::kUcfbFile));
    options_.locator = &folder_;
    options_.userFile = &userFile_;
    Reload();
}

void TestModel::Reload() {
    // An exception also ends the test from within the constructor, where gtest's ASSERT macros
    // cannot be used.
    if (model_.Initialize(options_) != S_OK) throw std::runtime_error("the test's model does not load");
}

HRESULT TestModel::Choose(Fid fid, Eid eid, MessageList* messages) {
    return model_.SetCurrentElement(fid, eid,
                                    {.messages = messages, .applyRecommendations = true, .checkAndPropagate = true});
}

}  // namespace test_model
