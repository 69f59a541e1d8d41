#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through AT-SPI, as a screen reader or GUI
automation would: finds every interactive control by its role and Japanese
name, writes the model answer with the keypad keys, presses 採点 and reads
"○", the tally's line counting the problem once, then 終了, the table of
contents with the set's tally, its button プリント (its description and key,
and its press opening the dialog プリント, which キャンセル closes), the home
page button (the browser program starts and its window appears) and 終了
again.

    a11y_roundtrip.py PROGRAM

Runs inside a D-Bus session with the accessibility bus and an X server."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 30


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = probe()
        except GLib.GError:
            # An object went away while the probe walked past it: a window
            # that was closing. The next look no longer meets it.
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAIL: timed out waiting for {what}")


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def frame(app, title):
    for child in app:
        if child is not None and child.getRole() == pyatspi.ROLE_FRAME and child.name == title:
            return child
    return None


def find(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def press(node):
    node.queryAction().doAction(0)


def showing_label(root, name):
    for node in walk(root):
        if (node.getRole() == pyatspi.ROLE_LABEL and node.name == name
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


INTERACTIVE = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX}


def check_names(root, where):
    for node in walk(root):
        state = node.getState()
        if node.getRole() in INTERACTIVE and state.contains(pyatspi.STATE_SHOWING) and not node.name:
            chain = []
            up = node.parent
            while up is not None and len(chain) < 6:
                chain.append(f"{up.getRoleName()}:{up.name!r}")
                up = up.parent
            raise SystemExit(f"FAIL: an unnamed {node.getRoleName()} on {where}, in {' < '.join(chain)}")


def keys_for(text, keys):
    """The key captions whose texts make up text, longest first."""
    sequence = []
    at = 0
    captions = sorted(keys, key=len, reverse=True)
    while at < len(text):
        for caption in captions:
            if text.startswith(caption, at):
                sequence.append(caption)
                at += len(caption)
                break
        else:
            raise SystemExit(f"FAIL: {text!r} cannot be written with the keypad")
    return sequence


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=env)
    try:
        app = wait_for("the program on the accessibility bus", lambda: application("bunsho-mondai"))
        sheet = wait_for("the sheet 文章問題1", lambda: frame(app, "文章問題1"))
        check_names(sheet, "文章問題1")
        for name in ("出題", "採点", "答え合わせ", "終了"):
            wait_for(f"the button {name}", lambda: find(sheet, pyatspi.ROLE_PUSH_BUTTON, name))
        expression = find(sheet, pyatspi.ROLE_TEXT, "式")
        answer = find(sheet, pyatspi.ROLE_TEXT, "答え")
        assert expression and answer, "FAIL: the boxes 式 and 答え"

        def model_shown():
            return find(sheet, pyatspi.ROLE_TEXT, "解答の式") is not None

        # Before the first Grade 答え合わせ is disabled: its press shows nothing.
        show = find(sheet, pyatspi.ROLE_PUSH_BUTTON, "答え合わせ")
        assert not show.getState().contains(pyatspi.STATE_ENABLED), "FAIL: 答え合わせ enabled unasked"
        try:
            press(show)
        except GLib.GError:
            pass  # a disabled button may offer no action at all
        time.sleep(0.5)
        assert not model_shown(), "FAIL: the disabled 答え合わせ showed the model"

        # A first Grade enables 答え合わせ; holding it shows the model. The
        # empty boxes earn a hint, a label that shows while there is one,
        # and the problem counts into the tally, graded and not right.
        press(find(sheet, pyatspi.ROLE_PUSH_BUTTON, "採点"))
        wait_for("the hint 式を 書こう。", lambda: showing_label(sheet, "式を 書こう。"))
        wait_for("the tally of one problem graded",
                 lambda: find(sheet, pyatspi.ROLE_LABEL, "きょう 1もん中 0もん ○"))
        wait_for("答え合わせ enabled", lambda: show.getState().contains(pyatspi.STATE_ENABLED))
        extents = show.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        pyatspi.Registry.generateMouseEvent(x, y, "b1p")
        model_expression = wait_for("the model expression", lambda: find(sheet, pyatspi.ROLE_TEXT, "解答の式"))
        model_answer = find(sheet, pyatspi.ROLE_TEXT, "解答の答え")
        wanted_expression, wanted_answer = text_of(model_expression), text_of(model_answer)
        pyatspi.Registry.generateMouseEvent(x, y, "b1r")
        wait_for("the model hidden", lambda: not model_shown())

        keypad = {node.name: node for node in walk(sheet)
                  if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.parent is not None
                  and node.parent.name == "入力"}

        # The button's press action (a screen reader's or a switch's press,
        # with no pointer held) shows the model, past the press itself, until
        # the pupil moves on: the focus taken into a box, or another control
        # pressed.
        def model_texts():
            shown = [find(sheet, pyatspi.ROLE_TEXT, name) for name in ("解答の式", "解答の答え")]
            return [text_of(node) if node else None for node in shown]

        for move_on, how in (
            (lambda: expression.queryComponent().grabFocus(), "the focus in 式"),
            (lambda: press(keypad["クリア"]), "クリア pressed"),
        ):
            press(show)
            wait_for("the model after the press action",
                     lambda: model_texts() == [wanted_expression, wanted_answer])
            time.sleep(0.5)
            assert model_texts() == [wanted_expression, wanted_answer], \
                f"FAIL: the model went with the press action's own end: {model_texts()}"
            move_on()
            wait_for(f"the model hidden after {how}", lambda: not model_shown())
        for box, wanted in ((expression, wanted_expression), (answer, wanted_answer)):
            box.queryComponent().grabFocus()
            wait_for("the box focused", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
            for caption in keys_for(wanted, [k for k in keypad if k != "クリア"]):
                before = text_of(box)
                press(keypad[caption])
                wait_for(f"the key {caption}", lambda: text_of(box) != before)
                # The first key takes the hint away.
                assert showing_label(sheet, "式を 書こう。") is None, "FAIL: the hint stayed"
        assert text_of(expression) == wanted_expression, f"FAIL: wrote {text_of(expression)!r}"
        assert text_of(answer) == wanted_answer, f"FAIL: wrote {text_of(answer)!r}"

        press(find(sheet, pyatspi.ROLE_PUSH_BUTTON, "採点"))
        marks = wait_for("two marks ○", lambda: [n for n in walk(sheet)
                                                 if n.getRole() == pyatspi.ROLE_LABEL and n.name == "○"
                                                 and n.getState().contains(pyatspi.STATE_SHOWING)][1:] and True)
        assert marks
        # Graded again, the same problem counts nothing more.
        assert find(sheet, pyatspi.ROLE_LABEL, "きょう 1もん中 0もん ○"), "FAIL: the tally after a second Grade"

        press(find(sheet, pyatspi.ROLE_PUSH_BUTTON, "終了"))
        contents = wait_for("the table of contents", lambda: frame(app, "目次"))
        check_names(contents, "目次")
        tallies = [n.name for n in walk(contents)
                   if n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("きょう ")]
        assert tallies[:1] == ["きょう 1もん中 0もん ○"] and len(tallies) >= 3 and \
            all(t == "きょう 0もん中 0もん ○" for t in tallies[1:]), f"FAIL: 目次's tallies {tallies}"
        # The way to a worksheet, shown on 目次 with what it does and its key.
        print_button = wait_for("the button プリント",
                                lambda: find(contents, pyatspi.ROLE_PUSH_BUTTON, "プリント"))
        assert print_button.description == "問題セットと問題の数をえらんで、プリントを印刷します", \
            f"FAIL: プリント's description {print_button.description!r}"
        binding = print_button.queryAction().getKeyBinding(0)
        assert binding == "Alt+P", f"FAIL: プリント's key {binding!r}"
        press(print_button)
        # Qt tells a top-level dialog as a frame of its own.
        worksheet = wait_for("the dialog プリント", lambda: frame(app, "プリント"))
        check_names(worksheet, "the dialog プリント")
        press(wait_for("キャンセル", lambda: find(worksheet, pyatspi.ROLE_PUSH_BUTTON, "キャンセル")))
        wait_for("the dialog プリント closed", lambda: frame(app, "プリント") is None)
        press(wait_for("the home page button",
                       lambda: find(contents, pyatspi.ROLE_PUSH_BUTTON, "ホームページへようこそ")))
        # The browser windows live in the program's browser process.
        browser_app = wait_for("the browser process on the accessibility bus",
                               lambda: application("bunsho-mondai-browser"), timeout=60)
        browser = wait_for("the browser window on the home page",
                           lambda: frame(browser_app, "小4文章問題 ホームページ"), timeout=60)
        check_names(browser, "the browser window")
        press(find(contents, pyatspi.ROLE_PUSH_BUTTON, "終了"))
        process.wait(timeout=TIMEOUT)
        print("PASS: a pupil's round over AT-SPI, the table of contents and the browser")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
