#pragma once
// Texts the core hands to the screens. The core has no translator: it keeps each text as its English
// `const char*`, marked with the context it is filed under in the catalogues, and whatever shows the
// text translates it there (QCoreApplication::translate(context, text)). lupdate reads the marks as
// QT_TRANSLATE_NOOP and QT_TRANSLATE_N_NOOP (scripts/update-translations.sh).

// A text filed under `context`; its value is the English text itself.
#define TOLVEX_TR_NOOP(context, text) text
// A text with a number ("%Ln files"), shown with the plural form the number asks for.
#define TOLVEX_TR_N_NOOP(context, text) text
