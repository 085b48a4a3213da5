#!/usr/bin/python3
# Reads the running window's accessibility tree over AT-SPI, as a screen reader does, and
# checks that the player can find the caption, "Nächste Runde", the strip's fields by their
# prompts and the cities. Debian's own Python: pyatspi is not in other Pythons.
import sys
import time

import pyatspi


def nodes(node, depth=0):
    yield node
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child, depth + 1)


def find_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f'no application "{name}" on the accessibility bus')


def wait_for(app, test, what, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = [n for n in nodes(app) if test(n)]
        if found:
            return found
        time.sleep(0.2)
    shown = sorted({f'{n.getRoleName()}:{n.name}' for n in nodes(app)})
    sys.exit(f'not found: {what}\nthe tree holds: {shown}')


def role(node):
    return node.getRoleName()


app = find_app('volpara')
frame = wait_for(app, lambda n: role(n) == 'frame' and n.name.startswith('VOLPARA! - '),
                 'the window with the game\'s caption')[0]
print('caption:', frame.name)
end_turn = wait_for(app, lambda n: role(n) == 'push button' and n.name == 'Nächste Runde',
                    '"Nächste Runde"')[0]
cities = wait_for(app, lambda n: role(n) == 'list item' and n.name == "Kha'Sar", 'the cities')
map_list = cities[0].parent
names = [c.name for c in (map_list.getChildAtIndex(i) for i in range(map_list.childCount))
         if role(c) == 'list item']
print('cities:', names)
if len(names) != 10 or names[0] != 'Lügstein':
    sys.exit(f'the map lists {names}')

# A press of "Bier transportieren" opens the panel whose fields are named by their prompts.
transport = wait_for(app, lambda n: role(n) == 'push button' and n.name == 'Bier transportieren',
                     '"Bier transportieren"')[0]
transport.queryAction().doAction(0)
amount = wait_for(app, lambda n: role(n) == 'text' and n.name == 'Transportiere',
                  'the amount field named "Transportiere"')[0]
destination = wait_for(app, lambda n: role(n) == 'list' and n.name.endswith(' nach'),
                       'the destination list named "von ... nach"')[0]
print('fields:', amount.name, '|', destination.name)
# The strip's painted texts are read as lines of the map, as a city's figures are.
prompt = wait_for(app, lambda n: role(n) == 'label' and n.name == destination.name,
                  'the painted prompt "von ... nach" as a line of text')[0]
print('line:', prompt.name)

# "OK" with no destination chosen: the box that says so is an alert named by what it says,
# though its title bar is empty.
ok = [n for n in nodes(frame) if role(n) == 'push button' and n.name == 'OK'][0]
ok.queryAction().doAction(0)
alert = wait_for(app, lambda n: role(n) == 'alert' and n.name == 'Bitte wählen Sie einen Zielort.',
                 'the box "Bitte wählen Sie einen Zielort." as an alert')[0]
print('box:', alert.name)
print('fine')
