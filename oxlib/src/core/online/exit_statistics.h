// Exit statistics: at shut-down the metrics log "user:metrics.txt" is posted as one form to
// the statistics service when "postmetrics" is on and the service's posting-settings document
// ("user:postsettings.xml", fetched first) does not switch posting off for good or until a date.
#pragma once

namespace VT51 {

// True when "user:postsettings.xml" holds a first "disablepostmetrics" element whose "until"
// is negative or a yyyymmdd date later than today's local date.
bool IsPostMetricsDisabledByPostSettings();
// "postmetrics" on and not disabled by the document; with fetch, the document is fetched from
// the service first (waiting at most 20 s, as every wait here) and then asked again.
bool IsPostMetricsEnabled(bool fetch);
// Posts the first 65536 bytes of "user:metrics.txt" (nothing when it is missing or empty) and
// waits for the reply, which is not examined.
void PostMetrics();

} // namespace VT51
