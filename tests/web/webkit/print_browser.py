#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A browser of WebKitGTK's for WebKitWebDriver that prints to PDF files.

WebKitWebDriver drives it as it drives the MiniBrowser (started with
--automation): each window the session asks for is a WebKitWebView under
automation. A page under automation does not print by window.print()
(WebKit ignores it there, so that no dialog blocks the session), and
MiniBrowser's print dialog cannot be pressed from a test: here a file named request, put
into BUNSHO_PRINT_FOLDER, prints the latest window's page, as its print menu would, through WebKit's
own print operation with the settings a teacher would choose in that
dialog (print to a file, PDF, the paper of BUNSHO_PRINT_PAPER, a GTK paper
name), into BUNSHO_PRINT_FOLDER as print-1.pdf, print-2.pdf, ...; each
file's name is written to BUNSHO_PRINT_FOLDER/printed once the operation
has finished it.
"""

import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

folder = os.environ["BUNSHO_PRINT_FOLDER"]
paper = os.environ.get("BUNSHO_PRINT_PAPER", Gtk.PAPER_NAME_A4)
windows = []
printed = 0


def print_to_file(operation):
    """Prints through operation into the next file, as the dialog would."""
    global printed
    printed += 1
    path = os.path.join(folder, f"print-{printed}.pdf")
    settings = Gtk.PrintSettings()
    settings.set_printer("Print to File")
    settings.set(Gtk.PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf")
    settings.set(Gtk.PRINT_SETTINGS_OUTPUT_URI, GLib.filename_to_uri(path, None))
    setup = Gtk.PageSetup()
    setup.set_paper_size_and_default_margins(Gtk.PaperSize.new(paper))
    operation.set_print_settings(settings)
    operation.set_page_setup(setup)

    def finished(_operation):
        with open(os.path.join(folder, "printed"), "a", encoding="utf-8") as done:
            done.write(os.path.basename(path) + "\n")

    def failed(_operation, error):
        with open(os.path.join(folder, "failed"), "a", encoding="utf-8") as done:
            done.write(f"{path}: {error.message}\n")

    operation.connect("finished", finished)
    operation.connect("failed", failed)
    operation.print_()


def on_print(_view, operation):
    print_to_file(operation)
    # Handled: no dialog.
    return True


def print_latest():
    """A request file: the latest window's page printed, as its print menu
    prints it."""
    request = os.path.join(folder, "request")
    if windows and os.path.exists(request):
        os.remove(request)
        print_to_file(WebKit2.PrintOperation.new(windows[-1].get_child()))
    return GLib.SOURCE_CONTINUE


def on_destroy(window):
    windows.remove(window)
    if not windows:
        Gtk.main_quit()


def create_view(_session):
    view = WebKit2.WebView(web_context=context, is_controlled_by_automation=True)
    view.connect("print", on_print)
    view.connect("close", lambda closed: closed.get_toplevel().destroy())
    window = Gtk.Window()
    window.set_default_size(1024, 768)
    window.add(view)
    window.connect("destroy", on_destroy)
    windows.append(window)
    window.show_all()
    return view


def on_automation(_context, session):
    info = WebKit2.ApplicationInfo.new()
    info.set_name("bunsho-print-browser")
    info.set_version(1, 0, 0)
    session.set_application_info(info)
    session.connect("create-web-view", create_view)


if "--automation" not in sys.argv[1:]:
    sys.exit("print_browser.py runs under WebKitWebDriver (--automation)")
GLib.timeout_add(50, print_latest)
context = WebKit2.WebContext.get_default()
context.set_automation_allowed(True)
context.connect("automation-started", on_automation)
Gtk.main()
