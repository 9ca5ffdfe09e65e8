// The file dialog: choosing a file by name or from a list, walking the
// directories. It shows a name line, the files of the current directory that
// match the pattern (sorted, case-blind), its directories (".." first, then
// sorted) and the current directory itself; names that begin with '.' are
// hidden. A directory is entered with Enter or a double click in its list, or
// by typing its name (relative or absolute) and Enter; a name with '*' or '?'
// becomes the pattern. A file is chosen with Enter or a double click in its
// list, or by typing its name and Enter (it need not exist, so the dialog
// serves to save too). A directory that cannot be read is reported in a
// message box and the dialog stays where it was. Runs with TDialog::Execute,
// centred on the screen; the desktop must be up.
#ifndef ORVEX_TOOLS_FILEDLG_H
#define ORVEX_TOOLS_FILEDLG_H

// title may be null. pattern: wildcards '*' and '?', case-blind, several
// separated by ';' ("*.txt;*.md"); null or empty for "*". path (size bytes)
// gives where to start: a directory, or a file whose directory is shown and
// whose name fills the name line; empty for the working directory. Returns
// CmOk with the chosen file's absolute path in path, or CmCancel with path
// unchanged (also when a null path or a size below 2 leaves no room for
// one). A path that would not fit in size bytes is refused with a message.
int FileDialog(const char* title, const char* pattern, char* path, int size);

// True when name matches one of the patterns (as FileDialog takes them).
bool MatchesPattern(const char* pattern, const char* name);

#endif
