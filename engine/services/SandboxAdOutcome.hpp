#pragma once

namespace engine {

// An outcome queued for the ad sandboxes: what the next load or show of a format does. Which words
// a format takes, and which queue each goes to, is the script's vocabulary (README, `ad FORMAT
// OUTCOME`); the sandboxes act on whatever is queued.
struct SandboxAdOutcome {
    enum class Kind {
        // loads
        Fill,
        FillAfter,  // loaded after `seconds`
        FailLoad,
        NoAnswer,    // the load never answers
        NoAd,        // app-open: the load answers with neither an ad nor an error
        FillExpand,  // collapsible: loaded, and expanded when the request asked for a collapsible one
        NoImage,     // native: no images
        ZeroHeight,  // native: an image 0 pixels high
        EmptyText,   // native: empty headline, body and call to action
        PaidNone,    // native: its paid event carries no value
        // shows
        Close,  // opened and paid, closed after `seconds`
        FailShow,
        NoClose,
        Click,             // opened and paid, clicked, closed after a second
        PaidNoInfo,        // app-open: paid with no serving adapter in its response information
        Unavailable,       // rewarded: the next availability check says no
        Reward,            // opened and paid, rewarded after `seconds`, then closed
        CloseEarly,        // closed after a second, no reward
        RewardAfterClose,  // closed after a second, rewarded `seconds` later
        Twice,             // as Reward 1, with the reward delivered twice
    };
    // Act at once on the view on show.
    enum class Action { Click, Expand, Collapse };

    Kind kind = Kind::Fill;
    double seconds = 0;
};

}  // namespace engine
