// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/scheme_import.h"

#include "core/css_cascade.h"
#include "core/css_colour.h"
#include "core/css_selectors.h"
#include "core/css_sheet.h"
#include "core/css_variables.h"
#include "core/html_tags.h"
#include "core/legacy_colour.h"
#include "core/named_colours.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <tuple>

namespace tintbox {
namespace {

using Reason = UnusedItem::Reason;
using Tokens = std::span<const CssToken>;

enum class Property { Colour, BackgroundColour, Background };

std::optional<Property> propertyOf(const std::string& name)
{
    if (name == "color")
        return Property::Colour;
    if (name == "background-color")
        return Property::BackgroundColour;
    if (name == "background")
        return Property::Background;
    return std::nullopt;
}

bool givesBackground(PageElement e)
{
    return e == PageElement::Root || e == PageElement::Body;
}

// A declaration that may give a role, for one page element.
struct Candidate {
    PageElement element;
    Property property;
    CascadeRank rank;
    std::string source;
    int line = 0;
    Tokens value;                       // a CSS value, or
    std::optional<Rgb> attributeColour; // the colour of an HTML attribute
};

// What a candidate's value gives. A value that is no colour at all (an
// unknown name, a malformed function) is dropped as a browser drops it
// and does not take part in the cascade; any other value that cannot be
// used still wins over weaker declarations, and leaves the role without
// a colour.
struct Evaluation {
    bool takesPart = false;
    std::optional<Rgb> colour;
    // A value with var() references is only worked out when it might win:
    // until then it takes part, as any such value does.
    bool pending = false;
};

bool is(const CssToken& t, CssTokenType type)
{
    return t.type == type;
}

// The colour among a background shorthand's parts: the parts of its last
// layer that read as a colour, or nothing when none does.
std::optional<Tokens> backgroundColourPart(Tokens value)
{
    std::size_t layer = 0;
    int depth = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (is(value[i], CssTokenType::Function) || is(value[i], CssTokenType::OpenParen))
            ++depth;
        else if (is(value[i], CssTokenType::CloseParen))
            --depth;
        else if (depth == 0 && is(value[i], CssTokenType::Comma))
            layer = i + 1;
    }
    for (std::size_t i = layer; i < value.size(); ++i) {
        const CssToken& t = value[i];
        std::size_t end = i + 1;
        if (is(t, CssTokenType::Function)) {
            for (int d = 1; end < value.size() && d > 0; ++end) {
                if (is(value[end], CssTokenType::Function) || is(value[end], CssTokenType::OpenParen))
                    ++d;
                else if (is(value[end], CssTokenType::CloseParen))
                    --d;
            }
        }
        const Tokens part = value.subspan(i, end - i);
        if (is(t, CssTokenType::Hash) || is(t, CssTokenType::Function) || is(t, CssTokenType::Ident)) {
            const CssColour c = parseCssColour(part);
            const bool colourFunction = is(t, CssTokenType::Function)
                                        && c.outcome != CssColour::Outcome::Unsupported;
            const bool colourWord = !is(t, CssTokenType::Function) && c.outcome != CssColour::Outcome::UnknownName
                                    && c.outcome != CssColour::Outcome::Invalid;
            if (colourFunction || colourWord
                || (is(t, CssTokenType::Hash) && c.outcome == CssColour::Outcome::Invalid))
                return part;
        }
        i = end - 1;
    }
    return std::nullopt;
}

Reason reasonOf(CssColour::Outcome outcome)
{
    switch (outcome) {
    case CssColour::Outcome::Translucent: return Reason::Translucent;
    case CssColour::Outcome::Transparent: return Reason::Transparent;
    case CssColour::Outcome::SystemColour: return Reason::SystemColour;
    case CssColour::Outcome::UnknownName: return Reason::UnknownName;
    case CssColour::Outcome::Keyword: return Reason::Keyword;
    case CssColour::Outcome::Unsupported: return Reason::Unsupported;
    default: return Reason::Invalid;
    }
}

Reason reasonOf(Substitution::Failure failure)
{
    switch (failure) {
    case Substitution::Failure::Cycle: return Reason::VariableCycle;
    case Substitution::Failure::TooLong: return Reason::VariableTooLong;
    default: return Reason::UndefinedVariable;
    }
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

class SchemeReader {
public:
    SchemeImport run(std::string_view text)
    {
        if (text.size() > kImportLimit) {
            out_.refused = true;
            return std::move(out_);
        }
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        if (looksLikeHtml(text))
            readHtml(text);
        else
            readSheet(text, 1);
        evaluateAll();
        giveRoles();
        std::stable_sort(out_.unused.begin(), out_.unused.end(),
                         [](const UnusedItem& a, const UnusedItem& b) { return a.line < b.line; });
        return std::move(out_);
    }

private:
    Tokens keepTokens(std::string_view css, int line) { return tokens_.emplace_back(tokenizeCss(css, line)); }

    void list(UnusedItem item)
    {
        if (!listed_.insert({item.line, item.item, item.reason, item.detail}).second)
            return;
        if (out_.unused.size() >= kMaxUnusedItems)
            ++out_.unusedLeftOut;
        else
            out_.unused.push_back(std::move(item));
    }

    void listSkipped(const std::vector<CssSkipped>& skipped)
    {
        for (const CssSkipped& s : skipped) {
            const bool atRule = s.text.starts_with("@");
            const std::string item = atRule ? s.text : s.text.empty() ? "{ }" : s.text + " { }";
            list({atRule ? Reason::AtRule : Reason::NestedRule, item, "", "", s.line});
        }
    }

    void addDeclaration(const CssDeclaration& d, PageElement element, CascadeRank rank, const std::string& source)
    {
        if (d.name.starts_with("--")) {
            custom_.declare(element, d.name, d.value, rank);
            return;
        }
        const std::optional<Property> property = propertyOf(d.name);
        if (!property || (*property != Property::Colour && !givesBackground(element)))
            return;
        const std::string suffix = d.important ? " !important }" : " }";
        candidates_.push_back({element, *property, rank, source + " { " + d.name + suffix, d.line, d.value, {}});
    }

    void readRule(const CssRule& rule)
    {
        const std::vector<Selector> selectors = readSelectors(rule.prelude);
        const bool givesColours = std::any_of(
            rule.declarations.begin(), rule.declarations.end(),
            [](const CssDeclaration& d) { return propertyOf(d.name).has_value(); });
        // As in a browser, an empty selector in the list voids the whole rule.
        if (std::any_of(selectors.begin(), selectors.end(), [](const Selector& s) { return s.text.empty(); })) {
            if (givesColours) {
                const std::string text = cssText(rule.prelude);
                list({Reason::SelectorWithoutRole, text.empty() ? "{ }" : text + " { }", "", "", rule.line});
            }
            return;
        }
        for (const Selector& selector : selectors) {
            if (selector.elements == 0 && givesColours)
                list({Reason::SelectorWithoutRole, selector.text, "", "", rule.line});
        }
        // Of the selectors that address an element, the most specific one
        // decides how its declarations rank; the others add nothing.
        std::array<const Selector*, kPageElementCount> strongest{};
        for (const Selector& selector : selectors) {
            for (std::size_t e = 0; e < kPageElementCount; ++e) {
                if ((selector.elements & (1u << e))
                    && (!strongest[e] || strongest[e]->specificity < selector.specificity))
                    strongest[e] = &selector;
            }
        }
        for (const CssDeclaration& d : rule.declarations) {
            const std::size_t order = ++order_;
            for (std::size_t e = 0; e < kPageElementCount; ++e) {
                if (!strongest[e])
                    continue;
                const CascadeRank rank{d.important, DeclarationOrigin::StyleSheet, strongest[e]->specificity,
                                       order};
                addDeclaration(d, static_cast<PageElement>(e), rank, strongest[e]->text);
            }
        }
    }

    void readSheet(std::string_view css, int line)
    {
        const CssSheet sheet = parseStyleSheet(keepTokens(css, line));
        listSkipped(sheet.skipped);
        for (const CssRule& rule : sheet.rules)
            readRule(rule);
    }

    void readStyleAttribute(const HtmlAttribute& style, PageElement element, const std::string& tagName)
    {
        const std::string& text = texts_.emplace_back(style.value);
        std::vector<CssSkipped> skipped;
        const std::vector<CssDeclaration> declarations = parseDeclarations(keepTokens(text, style.line), skipped);
        listSkipped(skipped);
        for (const CssDeclaration& d : declarations) {
            const CascadeRank rank{d.important, DeclarationOrigin::StyleAttribute, {}, ++order_};
            addDeclaration(d, element, rank, tagName + " style");
        }
    }

    // A colour attribute: a candidate, or an item that cannot be used.
    std::optional<Rgb> legacyColour(const HtmlAttribute& a, const std::string& item)
    {
        const LegacyColour c = parseLegacyColour(a.value);
        if (c.outcome == LegacyColour::Outcome::Colour)
            return c.colour;
        const bool transparent = c.outcome == LegacyColour::Outcome::Transparent;
        list({transparent ? Reason::Transparent : Reason::EmptyValue, item, "", "", a.line});
        return std::nullopt;
    }

    void readBody(const std::vector<HtmlTag>& tags)
    {
        // A second BODY tag only adds the attributes the first lacks.
        std::vector<HtmlAttribute> attributes;
        std::set<std::string> names;
        for (const HtmlTag& tag : tags) {
            if (tag.end || tag.name != "body")
                continue;
            for (const HtmlAttribute& a : tag.attributes) {
                if (names.insert(a.name).second)
                    attributes.push_back(a);
            }
        }
        static constexpr std::tuple<std::string_view, PageElement, Property> kColourAttributes[] = {
            {"bgcolor", PageElement::Body, Property::BackgroundColour},
            {"text", PageElement::Body, Property::Colour},
            {"link", PageElement::Link, Property::Colour},
            {"vlink", PageElement::Visited, Property::Colour},
            {"alink", PageElement::Active, Property::Colour},
        };
        for (const HtmlAttribute& a : attributes) {
            if (a.name == "style")
                readStyleAttribute(a, PageElement::Body, "BODY");
            for (const auto& [name, element, property] : kColourAttributes) {
                if (a.name != name)
                    continue;
                const std::string item = "BODY " + asciiUpper(name);
                if (const std::optional<Rgb> c = legacyColour(a, item)) {
                    const CascadeRank rank{false, DeclarationOrigin::Attribute, {}, 0};
                    candidates_.push_back({element, property, rank, item, a.line, {}, c});
                }
            }
        }
    }

    // The first H1's style attribute, and the COLOR of a FONT inside it.
    void readHeading(const std::vector<HtmlTag>& tags)
    {
        const auto h1 = std::find_if(tags.begin(), tags.end(),
                                     [](const HtmlTag& t) { return !t.end && t.name == "h1"; });
        if (h1 == tags.end())
            return;
        if (const HtmlAttribute* style = h1->attribute("style"))
            readStyleAttribute(*style, PageElement::Heading, "H1");
        for (auto t = h1 + 1; t != tags.end() && !(t->name == "h1"); ++t) {
            const HtmlAttribute* colour = t->end || t->name != "font" ? nullptr : t->attribute("color");
            if (!colour)
                continue;
            if (const std::optional<Rgb> c = legacyColour(*colour, "H1 FONT COLOR")) {
                fontColour_ = ImportedRole{c, "H1 FONT COLOR", colour->line};
                return;
            }
        }
    }

    void readHtml(std::string_view html)
    {
        const HtmlTags read = readHtmlTags(html, {"body", "h1", "font"});
        for (const HtmlStyleText& style : read.styles)
            readSheet(style.text, style.line);
        readBody(read.tags);
        readHeading(read.tags);
    }

    Evaluation evaluate(const Candidate& c)
    {
        if (c.attributeColour)
            return {true, c.attributeColour};
        Tokens value = c.value;
        Substitution substituted;
        const bool dependsOnVariables = CustomProperties::refersToVariables(value);
        if (dependsOnVariables) {
            substituted = custom_.substitute(value, c.element);
            if (substituted.failure != Substitution::Failure::None) {
                list({reasonOf(substituted.failure), c.source, substituted.detail, "", c.line});
                return {true, std::nullopt};
            }
            value = substituted.tokens;
        }
        if (c.property == Property::Background) {
            const std::optional<Tokens> part = backgroundColourPart(value);
            if (!part)
                return {}; // a background without a colour sets none
            value = *part;
        }
        const CssColour colour = parseCssColour(value);
        if (colour.outcome == CssColour::Outcome::Colour)
            return {true, colour.colour};
        UnusedItem item{reasonOf(colour.outcome), c.source, colour.detail, "", c.line};
        if (colour.outcome == CssColour::Outcome::SystemColour) {
            const std::optional<SystemColour> system = systemColour(colour.detail);
            item.detail = std::string(system->name);
            item.sameAs = std::string(system->sameAs);
        }
        list(std::move(item));
        const bool malformed = colour.outcome == CssColour::Outcome::UnknownName
                               || colour.outcome == CssColour::Outcome::Invalid
                               || colour.outcome == CssColour::Outcome::Unsupported;
        return {dependsOnVariables || !malformed, std::nullopt};
    }

    // Values without references are read at once, so that every one that
    // cannot be used is listed, whether it wins or not.
    void evaluateAll()
    {
        evaluations_.reserve(candidates_.size());
        for (const Candidate& c : candidates_) {
            if (!c.attributeColour && CustomProperties::refersToVariables(c.value))
                evaluations_.push_back({true, std::nullopt, true});
            else
                evaluations_.push_back(evaluate(c));
        }
    }

    // The declaration that wins for the element among its colour or its
    // background declarations, or none when none takes part.
    std::optional<ImportedRole> winner(PageElement element, bool background)
    {
        std::vector<std::size_t> ranked;
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            const Candidate& c = candidates_[i];
            if (c.element == element && (c.property != Property::Colour) == background)
                ranked.push_back(i);
        }
        std::sort(ranked.begin(), ranked.end(),
                  [&](std::size_t a, std::size_t b) { return candidates_[b].rank < candidates_[a].rank; });
        for (const std::size_t i : ranked) {
            if (evaluations_[i].pending)
                evaluations_[i] = evaluate(candidates_[i]);
            if (evaluations_[i].takesPart)
                return ImportedRole{evaluations_[i].colour, candidates_[i].source, candidates_[i].line};
        }
        return std::nullopt;
    }

    void giveRoles()
    {
        auto& roles = out_.roles;
        const auto set = [&](Role role, std::optional<ImportedRole> first,
                             std::optional<ImportedRole> second = {}) {
            if (first)
                roles[index(role)] = std::move(*first);
            else if (second)
                roles[index(role)] = std::move(*second);
        };
        // The root's background paints the canvas; without one the body's does.
        set(Role::Background, winner(PageElement::Root, true), winner(PageElement::Body, true));
        // The body's text colour, or the one it inherits from the root.
        set(Role::Text, winner(PageElement::Body, false), winner(PageElement::Root, false));
        // A FONT's colour is the colour of the text inside it.
        set(Role::Title, fontColour_, winner(PageElement::Heading, false));
        set(Role::Link, winner(PageElement::Link, false));
        set(Role::ActiveLink, winner(PageElement::Active, false));
        set(Role::VisitedLink, winner(PageElement::Visited, false));
    }

    // Token lists and decoded attribute texts, which spans and tokens point into.
    std::deque<std::vector<CssToken>> tokens_;
    std::deque<std::string> texts_;
    std::vector<Candidate> candidates_;
    std::vector<Evaluation> evaluations_;
    CustomProperties custom_;
    std::optional<ImportedRole> fontColour_;
    std::size_t order_ = 0;
    std::set<std::tuple<int, std::string, Reason, std::string>> listed_;
    SchemeImport out_;
};

} // namespace

SchemeImport importScheme(std::string_view text)
{
    return SchemeReader().run(text);
}

} // namespace tintbox
