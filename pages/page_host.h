#pragma once

#include <windows.h>

#include <string>

#include "actions/driver_removal.h"
#include "pages/install_options.h"
#include "pages/page_seams.h"
#include "pages/run_report.h"

class UI_Installing;

// What the pages and the install sequence need of the window that hosts
// them: the shared install state and the reactions every page shares.
class IPageHost {
public:
    // "UI_HomePage", "UI_CustomInstall", "UI_Installing" or
    // "UI_InstallSuccess"; any other name does nothing.
    virtual void ShowPage(const std::string& pageName) = 0;
    // Begins the installation with the current options, or refuses it for
    // lack of disk space.
    virtual void StartInstall() = 0;
    // Destroys the window and ends the installer with `exitCode`.
    virtual void CloseInstaller(UINT exitCode) = 0;
    virtual void Minimise() = 0;
    // The close question; OK closes with code 1.
    virtual void ConfirmClose() = 0;

    // Read and written directly by the custom-install page.
    virtual InstallOptions& Options() = 0;
    virtual std::string InstallDir() const = 0;
    virtual std::string UninstallKeyName() const = 0;
    virtual std::string ProductExeName() const = 0;
    virtual std::string UninstallerName() const = 0;
    virtual std::string PackageVMwareVersion() const = 0;
    virtual std::string PreviousInstallDir() const = 0;
    virtual std::string WorkFolder() const = 0;
    // False when the work folder could not be made one only administrators
    // may change: nothing may then be loaded from it.
    virtual bool WorkFolderReady() const = 0;
    // True when StartInstall created installDir, so nothing else was in it.
    virtual bool InstallDirCreated() const = 0;
    virtual UnregProcess& UnregProcessHandles() = 0;
    virtual UI_Installing* InstallingPage() const = 0;
    virtual const PageSeams& Seams() const = 0;
    // How this run reports: silently or not, into a log or not.
    virtual CRunReport& Report() = 0;
    // The folder the pages propose: /D= when given, else the default rule.
    virtual std::string ProposedInstallDir() const = 0;

protected:
    ~IPageHost() = default;
};

// The host the worker threads reach the installing page through; set when
// the installing page is created.
IPageHost* InstallerHost();
void SetInstallerHost(IPageHost* host);
