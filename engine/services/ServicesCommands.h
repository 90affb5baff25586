#pragma once
#include <string>
#include <vector>

namespace zorvel
{
/// The driver's outside-service commands, with the convention of OutsideService: `words` is the
/// whole command line ("ads", "remote", "expect-ad", "expect-no-ad", "expect-ad-call" first).
///   remote default|cached|remote JSON
///   ads fill admob|fan|vexlo on|off        ads latency admob|fan|vexlo S
///   ads ready vexlo default|rewardedVideo on|off
///   ads shown | ads calls | ads close | ads result failed|skipped|finished
///   ads click | ads activity-destroyed      (the player taps the full-screen ad; the system ends it)
///   expect-ad WORDS... | expect-no-ad WORDS... | expect-ad-call WORDS...
/// True with the text to print (for expect-*: "ok" or "fail" and a reason); false with err for a
/// malformed command.
bool runServicesCommand(const std::vector<std::string>& words, std::string& output, std::string& err);

/// True when `line` begins with `words`, compared word by word (an empty word matches `""`).
bool lineBeginsWith(const std::string& line, const std::vector<std::string>& words);
} // namespace zorvel
