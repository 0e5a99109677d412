#!/usr/bin/python3
# A second program on the desktop, as a screen reader sees the configurator: presses every action
# that the accessibility bus (AT-SPI) offers in its windows, the password prompt's own buttons and
# "Quitter" aside, then lists the menu entries and buttons that read as enabled there.
# Exit status: 0 when none does, 1 otherwise, 2 when the program never appeared on the bus.
import sys
import time

import pyatspi

ROLES_COMMANDES = {"menu item", "check menu item", "push button", "toggle button"}


def trouver():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and "onfigurateur" in app.name:
            return app
    return None


def parcourir(objet, fenetre, actives, compte, vus, profondeur=0):
    if objet is None or profondeur > 25:
        return
    try:
        role, nom, etats = objet.getRoleName(), objet.name, objet.getState()
    except Exception:
        return
    epargne = fenetre == "Mot de passe" or nom == "Quitter"
    if role in ROLES_COMMANDES:
        vus.add(nom)
    if role in ROLES_COMMANDES and etats.contains(pyatspi.STATE_ENABLED) and not epargne:
        actives.add(f"{fenetre} > {role} « {nom} »")
    if not epargne:
        try:
            action = objet.queryAction()
            for i in range(action.nActions):
                action.doAction(i)
                compte[0] += 1
        except Exception:
            pass
    for i in range(objet.childCount):
        try:
            parcourir(objet.getChildAtIndex(i), fenetre, actives, compte, vus, profondeur + 1)
        except Exception:
            pass


def main():
    # The program is on the bus once its prompt is: then every window of the start exists.
    app = None
    for _ in range(120):
        app = trouver()
        if app and any(f is not None and f.name == "Mot de passe" for f in app):
            break
        time.sleep(0.5)
    else:
        print("le configurateur et son invite ne sont pas sur le bus d'accessibilité")
        return 2
    actives, compte, vus = set(), [0], set()
    # Twice, in case the first pass opened a window of its own.
    for _ in range(2):
        for fenetre in app:
            parcourir(fenetre, fenetre.name, actives, compte, vus)
        time.sleep(1)
    print(f"fenêtres : {[f.name for f in app]} ; actions pressées : {compte[0]}")
    # A walk that never met the main window's menu pressed nothing: it proves nothing either.
    if "Quitter" not in vus:
        print("parcours vide : le menu de la fenêtre principale n'a pas été atteint")
        return 2
    for a in sorted(actives):
        print("active :", a)
    return 1 if actives else 0


if __name__ == "__main__":
    sys.exit(main())
