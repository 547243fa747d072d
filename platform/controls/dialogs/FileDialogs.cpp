/*
 * Lets the user choose files through Qt's file dialog, translating filters, options and names on
 * the way in and the choice on the way out. TOpenDialog::Execute splits the filter text into
 * pairs, sets up a TQtOpenDialog, runs it modally and stores the choice only on acceptance. While
 * it is open, TQtOpenDialog checks typed names and stays open after a refusal. The picture variant
 * differs in its starting filter, built from the registered picture formats, and in a preview that
 * follows the selected file.
 */
#include "platform/controls/dialogs/Dialogs.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/controls/dialogs/qt/QtDialogs.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <map>

namespace oi {

namespace {

struct TFilterPair {
    std::string Description;
    std::string Patterns;
};

// Cuts at each bar and pairs the parts up; a last part without a partner is dropped.
// "Text|*.txt|All|*.*" gives two pairs, "Text|*.txt|" gives one, and an empty filter gives none.
std::vector<TFilterPair> ParseFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The part after the last bar is stored before the loop ends, so a filter without a bar still
    // yields one part.
    for (size_t bar = filter.find('|'); ; bar = filter.find('|', start)) {
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<TFilterPair> pairs;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}

// Qt reads a filter's patterns from its last parentheses; the description is shown alone.
QString ToQtFilter(const TFilterPair& pair)
{
    // Qt separates patterns by spaces: "Text" with "*.txt;*.md" becomes "Text (*.txt *.md)". Empty
    // patterns, as from a trailing semicolon, are left out.
    QString patterns = ToQString(pair.Patterns).split(';', Qt::SkipEmptyParts).join(' ');
    return ToQString(pair.Description) + " (" + patterns + ")";
}

// Shows the picture selected in the file list, and its size.
class TPicturePreview : public QWidget {
public:
    explicit TPicturePreview(QWidget* parent) : QWidget(parent)
    {
        auto layout = new QVBoxLayout(this);
        FImage = new QLabel(this);
        FImage->setObjectName("PreviewImage");
        // The fixed size is also the limit Show scales to, and it keeps the dialog's layout from
        // moving as pictures of different sizes are selected.
        FImage->setFixedSize(150, 150);
        FImage->setAlignment(Qt::AlignCenter);
        FImage->setFrameShape(QFrame::StyledPanel);
        FSize = new QLabel(this);
        FSize->setObjectName("PreviewSize");
        FSize->setAlignment(Qt::AlignCenter);
        layout->addWidget(FImage);
        layout->addWidget(FSize);
        layout->addStretch();
        // Starts in the "(None)" state; both labels must exist by now, because Show writes to
        // them.
        Show({});
    }

    // Loads with the platform's own loader, so the preview shows what choosing the file gives.
    void Show(const QString& path)
    {
        TPicture picture;
        // An empty path, a folder or a missing file leaves the picture empty, which ends in the
        // "(None)" branch.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            try {
                picture.LoadFromFile(FromQString(path));
            } catch (const EInvalidGraphic&) {
                // A file that is no valid picture is ordinary while browsing, so it is shown as no
                // picture instead of raising an error.
                picture.SetGraphic(nullptr);
            }
        }
        if (picture.Empty()) {
            FImage->clear();
            FSize->setText("(None)");
            return;
        }
        const QImage& image = picture.Graphic()->Private()->Image;
        QPixmap pixmap = QPixmap::fromImage(image);
        // Only larger pictures are scaled, keeping their proportions: 300x200 is shown as 150x100,
        // while 100x80 stays as it is. The text below gives the picture's own size in both cases.
        if (image.width() > FImage->width() || image.height() > FImage->height())
            pixmap = pixmap.scaled(FImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        FImage->setPixmap(pixmap);
        FSize->setText(QString("%1x%2").arg(picture.Width()).arg(picture.Height()));
    }

private:
    QLabel* FImage;
    QLabel* FSize;
};

// Qt's file dialog with our checks of the names typed: each refusal says why, and the dialog
// stays open.
class TQtOpenDialog : public QFileDialog {
public:
    TQtOpenDialog(TOpenOptions options) : FOptions(options)
    {
        // Qt's own widgets are needed: a native dialog would have no grid layout for the preview.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::HideNameFilterDetails);
        setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile lets a name that does not exist through, so that the options alone decide in
        // accept whether it is refused. ExistingFiles is Qt's mode for choosing several.
        setFileMode(options.Contains(ofAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    }

    // Relies on the dialog's layout being a grid; if it is not, the dialog works without a
    // preview.
    void AddPreview()
    {
        auto grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        auto preview = new TPicturePreview(this);
        // Column numbers start at 0, so columnCount() names a new column to the right of the
        // existing ones.
        grid->addWidget(preview, 1, grid->columnCount(), 1, 1);
        connect(this, &QFileDialog::currentChanged, preview, &TPicturePreview::Show);
    }

    // Returning without calling the base keeps the dialog open. The folder is checked before the
    // file, so with both options set a name in a missing folder is reported as a wrong path.
    void accept() override
    {
        for (const QString& file : selectedFiles()) {
            QFileInfo info(file);
            // A folder is not a choice of file; the checks stop and Qt's own accept deals with it.
            if (info.isDir())
                break;
            if (FOptions.Contains(ofPathMustExist) && !info.dir().exists()) {
                Refuse(info.absolutePath(), "Path does not exist.\nCheck the path and try again.");
                return;
            }
            if (FOptions.Contains(ofFileMustExist) && !info.exists()) {
                Refuse(info.fileName(), "File not found.\nCheck the file name and try again.");
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    void Refuse(const QString& name, const char* why)
    {
        // Opens a nested modal run and returns once the user has closed the message; the file
        // dialog is still visible behind it.
        MessageDlg(FromQString(name) + "\n" + why, mtWarning, {mbOK}, 0);
    }

    TOpenOptions FOptions;
};

} // namespace

// The result has the bar-separated form ParseFilter reads. If .jpg and .jpeg were the only formats
// and shared the description JPEG, it would be "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG
// (*.jpg;*.jpeg)|*.jpg;*.jpeg".
std::string GraphicFilter()
{
    // Formats sharing a description (.jpg and .jpeg) make one entry.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string all;
    for (const TPicture::TFormat& format : TPicture::RegisteredFormats()) {
        std::string pattern = "*." + format.Extension;
        all += (all.empty() ? "" : ";") + pattern;
        // A linear search keeps the entries in the order in which their descriptions were first
        // registered.
        auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == format.Description; });
        if (same == entries.end())
            entries.emplace_back(format.Description, pattern);
        else
            same->second += ";" + pattern;
    }
    std::string filter = "All (" + all + ")|" + all;
    for (const auto& [description, patterns] : entries)
        filter += "|" + description + " (" + patterns + ")|" + patterns;
    return filter;
}

OI_PUBLISH(TOpenDialog, cls)
{
    cls.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
       .Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
       .Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
       .Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
       .Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
       .Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, TOpenOptions{ofHideReadOnly})
       .Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// OnClose is raised before the result is stored, so its handler still finds the previous FileName
// and Files.
bool TOpenDialog::Execute()
{
    TQtOpenDialog dialog(FOptions);
    dialog.setWindowTitle(FTitle.empty() ? QString("Open") : ToQString(FTitle));
    std::vector<TFilterPair> pairs = ParseFilter(FFilter);
    QStringList filters;
    for (const TFilterPair& pair : pairs)
        filters << ToQtFilter(pair);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1 and is brought into range first: with three filters, 0 selects
        // the first and 9 the third.
        dialog.selectNameFilter(filters[std::clamp<int>(FFilterIndex, 1, static_cast<int>(filters.size())) - 1]);
    }
    dialog.setDefaultSuffix(ToQString(FDefaultExt));
    QFileInfo proposed(ToQString(FFileName));
    // InitialDir wins over the folder of FileName. If neither applies, no folder is set here and
    // Qt's starting folder stands.
    if (!FInitialDir.empty())
        dialog.setDirectory(ToQString(FInitialDir));
    else if (!FFileName.empty() && proposed.dir().exists())
        dialog.setDirectory(proposed.absolutePath());
    // Only the name without its folder is proposed, so it is looked for in the folder set above.
    if (!FFileName.empty())
        dialog.selectFile(proposed.fileName());
    if (FShowsPicturePreview)
        dialog.AddPreview();
    bool accepted = RunModalDialog(dialog, [this] { DoShow(); }) == QDialog::Accepted;
    DoClose();
    if (!accepted)
        return false;
    QStringList chosen = dialog.selectedFiles();
    FFiles->Clear();
    // Qt returns paths with forward slashes; callers get the platform's separators.
    for (const QString& file : chosen)
        FFiles->Add(FromQString(QDir::toNativeSeparators(file)));
    FFileName = FFiles->Count() > 0 ? FFiles->Strings(0) : std::string();
    // Qt names the filter chosen by its whole text or, with the details hidden, by the description.
    QString selected = dialog.selectedNameFilter();
    // `filters` was built from `pairs` in the same order, so one index serves both. If nothing
    // matches, as with no filters at all, FilterIndex keeps its value.
    for (size_t i = 0; i < pairs.size(); ++i)
        if (selected == filters[static_cast<int>(i)] || selected == ToQString(pairs[i].Description))
            FFilterIndex = static_cast<int32_t>(i) + 1;
    return true;
}

OI_PUBLISH(TOpenPictureDialog, cls)
{
    (void)cls;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner)
{
    // This is only the starting value: a Filter set later replaces it, and the preview stays on.
    SetFilter(GraphicFilter());
    FShowsPicturePreview = true;
}

} // namespace oi
