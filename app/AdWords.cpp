/*
 * Holds one table of outcome words per ad format and answers the questions the script parser and
 * runner ask of it. Lookups go through wordsOf(), which turns a format's name into a view of its
 * table: isFormat() asks whether the view is empty, find() searches it, and outcomes() prints it.
 * The tables are constants with static storage, so nothing here changes at run time and a pointer
 * from find() stays valid for the whole run.
 */
#include "app/AdWords.hpp"

#include <array>

namespace glasswalk {

namespace {

using Kind = engine::SandboxAdOutcome::Kind;
using Action = engine::SandboxAdOutcome::Action;
using W = AdWords::Word;
using Q = AdWords::Queue;
using S = AdWords::Seconds;

// The order here is the order formats() prints. A new format needs its name here, a table below
// and a branch in wordsOf().
constexpr std::array kFormats = {"interstitial", "rewarded", "banner", "app_open",
                                 "collapsible",  "mrec",     "native"};

// A row gives the word, its queue, the kind, the action and the seconds rule. The {} only fills
// the action's place so that the seconds rule can follow it.
constexpr std::array kInterstitial = {
    W{"fill", Q::Load, Kind::Fill},
    W{"fill_after", Q::Load, Kind::FillAfter, {}, S::Required},
    W{"fail_load", Q::Load, Kind::FailLoad},
    W{"no_answer", Q::Load, Kind::NoAnswer},
    W{"close", Q::Show, Kind::Close, {}, S::Required},
    W{"fail_show", Q::Show, Kind::FailShow},
    W{"no_close", Q::Show, Kind::NoClose},
    W{"click", Q::Show, Kind::Click},
};
// reward_after_close is the one word with optional seconds; its last field, 0, is the value for a
// script that leaves S out.
constexpr std::array kRewarded = {
    W{"unavailable", Q::Show, Kind::Unavailable},
    W{"reward", Q::Show, Kind::Reward, {}, S::Required},
    W{"close_early", Q::Show, Kind::CloseEarly},
    W{"reward_after_close", Q::Show, Kind::RewardAfterClose, {}, S::Optional, 0},
    W{"fail_show", Q::Show, Kind::FailShow},
    W{"no_close", Q::Show, Kind::NoClose},
    W{"twice", Q::Show, Kind::Twice},
};
// Rows for the Action queue put {} in the kind's place and name an action instead.
constexpr std::array kBanner = {
    W{"fill", Q::Load, Kind::Fill},
    W{"fail_load", Q::Load, Kind::FailLoad},
    W{"click", Q::Action, {}, Action::Click},
};
constexpr std::array kAppOpen = {
    W{"fill", Q::Load, Kind::Fill},
    W{"fill_after", Q::Load, Kind::FillAfter, {}, S::Required},
    W{"fail_load", Q::Load, Kind::FailLoad},
    W{"no_ad", Q::Load, Kind::NoAd},
    W{"close", Q::Show, Kind::Close, {}, S::Required},
    W{"fail_show", Q::Show, Kind::FailShow},
    W{"no_close", Q::Show, Kind::NoClose},
    W{"paid_noinfo", Q::Show, Kind::PaidNoInfo},
};
constexpr std::array kCollapsible = {
    W{"fill", Q::Load, Kind::Fill},
    W{"fill_expand", Q::Load, Kind::FillExpand},
    W{"fail_load", Q::Load, Kind::FailLoad},
    W{"expand", Q::Action, {}, Action::Expand},
    W{"collapse", Q::Action, {}, Action::Collapse},
    W{"click", Q::Action, {}, Action::Click},
};
constexpr std::array kMrec = {
    W{"fill", Q::Load, Kind::Fill},
    W{"fill_after", Q::Load, Kind::FillAfter, {}, S::Required},
    W{"fail_load", Q::Load, Kind::FailLoad},
    W{"click", Q::Action, {}, Action::Click},
};
constexpr std::array kNative = {
    W{"fill", Q::Load, Kind::Fill},
    W{"fail_load", Q::Load, Kind::FailLoad},
    W{"no_image", Q::Load, Kind::NoImage},
    W{"zero_height", Q::Load, Kind::ZeroHeight},
    W{"empty_text", Q::Load, Kind::EmptyText},
    W{"click", Q::Action, {}, Action::Click},
    W{"paid_none", Q::Load, Kind::PaidNone},
};

}  // namespace

// The match is exact and case-sensitive, so "Banner" finds nothing.
std::span<const AdWords::Word> AdWords::wordsOf(std::string_view format) {
    if (format == "interstitial") return kInterstitial;
    if (format == "rewarded") return kRewarded;
    if (format == "banner") return kBanner;
    if (format == "app_open") return kAppOpen;
    if (format == "collapsible") return kCollapsible;
    if (format == "mrec") return kMrec;
    if (format == "native") return kNative;
    // An unknown format gets an empty view, which makes find() return null and outcomes() an empty
    // string without a check of their own.
    return {};
}

// This holds because no table is empty; a format with no words would count as unknown.
bool AdWords::isFormat(std::string_view format) {
    return !wordsOf(format).empty();
}

const AdWords::Word* AdWords::find(std::string_view format, std::string_view word) {
    // The loop must bind by reference: the address returned is that of the table's row, not of a
    // local copy.
    for (const Word& w : wordsOf(format))
        if (w.word == word) return &w;
    return nullptr;
}

std::string AdWords::formats() {
    std::string out;
    for (std::string_view f : kFormats)
        out += (out.empty() ? "" : ", ") + std::string(f);
    return out;
}

std::string AdWords::outcomes(std::string_view format) {
    std::string out;
    for (const Word& w : wordsOf(format)) {
        // The separator goes before each word but the first, told by `out` still being empty.
        out += (out.empty() ? "" : ", ") + std::string(w.word);
        // For "rewarded" the text begins "unavailable, reward S, close_early, reward_after_close
        // [S]".
        if (w.seconds == Seconds::Required) out += " S";
        if (w.seconds == Seconds::Optional) out += " [S]";
    }
    return out;
}

}  // namespace glasswalk
