#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>

namespace ledgra {

// What a share did, in words for the user.
struct ShareOutcome {
    bool folderOpened = false;
    bool pathsCopied = false;
    QString message;
};

// Handing files to other programs. This desktop has no share sheet, so a share
// opens the folder holding the files in the file manager and puts their paths
// on the clipboard, and says which of the two happened.
class ShareTarget {
public:
    using FolderOpener = std::function<bool(const QUrl& folder)>;
    using ClipboardWriter = std::function<bool(const QString& text)>;

    ShareTarget();  // the desktop's file manager and the system clipboard
    ShareTarget(FolderOpener openFolder, ClipboardWriter copyText);

    // Call on the UI thread. Throws AppError when a file is missing or when
    // neither step worked (nothing was handed over).
    ShareOutcome share(const QStringList& files) const;

private:
    FolderOpener m_openFolder;
    ClipboardWriter m_copyText;
};

}  // namespace ledgra
