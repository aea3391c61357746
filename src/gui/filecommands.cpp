#include "gui/filecommands.h"

#include "core/clock.h"
#include "core/filenames.h"
#include "core/prompts.h"
#include "core/runtimeerror.h"
#include "gui/datagrid.h"
#include "gui/mainwindow.h"
#include "gui/session.h"
#include "gui/sessionfile.h"
#include "gui/statusdisplay.h"
#include "gui/subjectcolumns.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <cerrno>

namespace Chirpwise {

namespace {

const QString SessionFilter = QStringLiteral("Training Session (*.chw)|*.chw");

// Disables the save commands and shows the busy pointer while a save runs, and
// undoes both however the save ends.
class SaveInProgress
{
public:
    explicit SaveInProgress(const MainWindowUi& ui) : m_ui(ui)
    {
        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~SaveInProgress()
    {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
    }
    SaveInProgress(const SaveInProgress&) = delete;
    SaveInProgress& operator=(const SaveInProgress&) = delete;

private:
    void setEnabled(bool enabled)
    {
        m_ui.fileSaveOpt->setEnabled(enabled);
        m_ui.fileSaveAsOpt->setEnabled(enabled);
        for (int position : {2, 3, 4})
            m_ui.toolbarActions.at(position - 1)->setEnabled(enabled);
    }

    const MainWindowUi& m_ui;
};

} // namespace

FileCommands::FileCommands(MainWindow& window) : QObject(&window), m_window(window) {}

bool FileCommands::askToSaveChanges()
{
    if (!m_window.session().changed)
        return true;
    const Prompts::Answer answer = m_window.platform().prompts.message(
        QStringLiteral(
            "You have made changes to this training session.  Do you wish to save them?"),
        ProgramTitle(), Prompts::Icon::Question, Prompts::Buttons::YesNoCancel);
    if (answer == Prompts::Answer::Yes)
        return saveSession(false);
    return answer == Prompts::Answer::No;
}

void FileCommands::setFileName(const QString& fileName)
{
    m_window.session().sessionFileName = fileName;
    m_window.ui().filePanel->setText(fileName);
    m_window.settings().lastSession = fileName;
}

void FileCommands::fileNew()
{
    if (!askToSaveChanges())
        return;
    m_window.clearAllFields();
    Session& session = m_window.session();
    session.changed = false;
    session.totalSubjects = 0;
    setFileName(QString());
    m_window.ui().sessionName->setFocus();
}

void FileCommands::fileOpen()
{
    if (!askToSaveChanges())
        return;
    const QString chosen = m_window.platform().prompts.openFileName(
        {QStringLiteral("Open Session"), SessionFilter, QString(), 0});
    QCoreApplication::processEvents();
    if (chosen.isEmpty())
        return;
    Session& session = m_window.session();
    session.sessionFileName = chosen;
    m_window.clearAllFields();
    LoadSession(session, chosen);
    setFileName(chosen);
    m_window.statusDisplay().showStatus();
    m_window.showPicClick();
    session.changed = false;
}

bool FileCommands::saveSession(bool saveAs)
{
    QString fileName = m_window.session().sessionFileName;
    if (saveAs || fileName.isEmpty()) {
        fileName = m_window.platform().prompts.saveFileName(
            {QStringLiteral("Save Session As..."), SessionFilter, ExtractFileName(fileName),
             Prompts::HideReadOnly | Prompts::NoReadOnlyReturn});
        if (fileName.isEmpty())
            return false;
    }

    const MainWindowUi& ui = m_window.ui();
    const SaveInProgress saving(ui);
    setFileName(fileName);
    makeBackup(fileName);
    if (const std::optional<RunTimeError> error = WriteSession(m_window.session(), fileName)) {
        ShowRunTimeError(m_window.platform().prompts, *error);
        ui.grid->setRedraw(true);
        return false;
    }
    DataGrid& grid = *ui.grid;
    grid.update();
    WaitSeconds(m_window.platform().clock, 1);
    grid.selBookmarksRemoveAll();
    grid.setBookmark(grid.addItemBookmark(0));
    grid.selBookmarksAdd(grid.bookmark());
    grid.setRedraw(true);
    m_window.session().changed = false;
    return true;
}

void FileCommands::makeBackup(const QString& fileName)
{
    const QString backup = BackupName(fileName);
    Prompts& prompts = m_window.platform().prompts;
    if (QFile::exists(backup) && !QFile::remove(backup)) {
        ShowRunTimeError(prompts, RunTimeError::fromErrno(errno));
        return;
    }
    QCoreApplication::processEvents();
    if (QFileInfo(fileName).isFile()) {
        QFile session(fileName);
        if (!session.copy(backup))
            ShowRunTimeError(prompts, RunTimeError::fromFileError(session.error(), errno));
    }
    QCoreApplication::processEvents();
}

bool FileCommands::checkPaths()
{
    DataGrid& grid = *m_window.ui().grid;
    const ProgramFolder& folder = m_window.platform().folder;
    bool missing = false;
    for (int i = 0; i < grid.rows(); ++i) {
        const GridBookmark row = grid.addItemBookmark(i);
        const QString sound =
            folder.resolve(WithoutTrailingBlanks(grid.cellValue(SubjectColumn::FileName, row)));
        const QString picture =
            folder.resolve(WithoutTrailingBlanks(grid.cellValue(SubjectColumn::Image, row)));
        if (!IsOrdinaryFile(sound) || (!picture.isEmpty() && !IsOrdinaryFile(picture)))
            missing = true;
    }
    grid.setBookmark(grid.addItemBookmark(0));
    return !missing;
}

} // namespace Chirpwise
