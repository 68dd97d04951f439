// Settings are loaded here; see Settings.h.
