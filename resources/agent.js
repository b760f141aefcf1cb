// The page agent: the program's hands in the documents its browsers show.
//
// TWebBrowser injects this script into the application's own script world of every page, so the
// page's scripts can neither see nor alter it, and it works where page scripts are disabled (the
// print browser). It keeps to one namespace, hovloAgent, with one entry per whole operation; the
// native side (PageAgent.cpp) is the only caller, makes one runJavaScript call per operation and
// passes arguments as JSON literals only:
//
//   hovloAgent.facts(names, fillAtOnce) -> {address, origin, html,
//                                           elements: [{kind, value, markup}], body, filled}
//       the document's address and origin (as self.origin has it: "null" when sandboxed); for
//       each name the first element in document order whose id or name equals it:
//       kind "missing", "hidden" (a hidden input, with its value) or "other" (with its inner
//       markup); body is the body's inner markup, or null when there is no body.
//       fillAtOnce is null or {address, origin, markers, steps, withBody}: when the document is
//       at exactly that address with that origin, is HTML and its marker (the first name) is a
//       hidden input with exactly one of the markers' values, the steps are filled in the same
//       call as fill does, and filled is fill's reply; the facts are those before filling.
//       Otherwise filled is null and nothing is written.
//   hovloAgent.fill(steps, withBody, origin) -> {written, stopped, body}
//       only in a document of that origin (else an error, nothing written): the program judged
//       a document of it, and the page may have navigated since. steps is a list of
//       [elementName, value] pairs, applied in order; the first write an element refuses ends
//       the run (stopped), earlier writes stay. written counts the writes. body is the body
//       markup after filling when withBody is true, else null.
//   hovloAgent.snapshot()          -> {address, title, body}
//       the body markup of the displayed document with the controls' current values written
//       into it (value attributes, check states, selected options, text-area contents).
//   hovloAgent.printCopy(copy)     -> {inputs, selects, textareas}
//       copy is {title, body}: replaces this document's body content and title by them, then
//       turns every form control into its value, counting the replacements of each pass.
//
// Every entry returns {ok: true, result: ...} or {ok: false, error: text} and never throws: an
// exception escaping into the page's console would be a fault of this script.

var hovloAgent = (function () {
    'use strict';

    // The input types a user types text into; an input with no, an empty or an unknown type
    // reports "text".
    var TEXT_INPUT_TYPES = {
        text: true, search: true, email: true, tel: true, url: true, number: true,
        password: true
    };

    // What a number field takes as a number; the engine empties it for anything else.
    var FLOATING_POINT = /^-?(?:[0-9]+(?:\.[0-9]+)?|\.[0-9]+)(?:[eE][-+]?[0-9]+)?$/;

    function errorText(e) {
        try {
            return String(e && e.message ? e.message : e);
        } catch (ignored) {
            return 'unknown error';
        }
    }

    function run(operation) {
        try {
            return {ok: true, result: operation()};
        } catch (e) {
            return {ok: false, error: errorText(e)};
        }
    }

    function isString(value) {
        return typeof value === 'string';
    }

    // The lookup by id or name: the first element in document order whose id or name equals the
    // name. One walk over the named elements notes the first element of every id and name, and
    // the later ones of the few names that several elements share. A write that replaces an
    // element's children removes the named elements inside it, so a lookup passes over elements
    // that are no longer in the document to the next one of that name; writes never add named
    // elements, so nothing is missed, and every element is passed over once at most.
    function ElementIndex() {
        this.first = null;
        this.more = null;
    }
    ElementIndex.prototype.add = function (name, element) {
        var first = this.first.get(name);
        if (first === undefined) {
            this.first.set(name, element);
            return;
        }
        if (first === element)
            return;
        var rest = this.more.get(name);
        if (rest === undefined)
            this.more.set(name, rest = {elements: [], next: 0});
        if (rest.elements[rest.elements.length - 1] !== element)
            rest.elements.push(element);
    };
    ElementIndex.prototype.build = function () {
        this.first = new Map();
        this.more = new Map();
        var named = document.querySelectorAll('[id], [name]');
        for (var i = 0; i < named.length; ++i) {
            var id = named[i].getAttribute('id');
            if (id !== null)
                this.add(id, named[i]);
            var elementName = named[i].getAttribute('name');
            if (elementName !== null)
                this.add(elementName, named[i]);
        }
    };
    ElementIndex.prototype.find = function (name) {
        if (name === '')
            return null;
        if (this.first === null)
            this.build();
        var element = this.first.get(name);
        if (element === undefined)
            return null;
        var rest = this.more.get(name);
        while (!element.isConnected) {
            if (rest === undefined || rest.next === rest.elements.length) {
                this.first.delete(name);
                return null;
            }
            element = rest.elements[rest.next++];
            this.first.set(name, element);
        }
        return element;
    };

    function isHiddenInput(element) {
        return element instanceof HTMLInputElement && element.type === 'hidden';
    }

    function bodyMarkup() {
        return document.body ? document.body.innerHTML : null;
    }

    function describe(index, name) {
        var element = isString(name) ? index.find(name) : null;
        if (!element)
            return {kind: 'missing', value: '', markup: ''};
        if (isHiddenInput(element))
            return {kind: 'hidden', value: element.value, markup: ''};
        return {kind: 'other', value: '', markup: element.innerHTML};
    }

    function facts(names, fillAtOnce) {
        if (!Array.isArray(names))
            throw new TypeError('facts expects a list of names');
        var found = {
            address: String(location.href),
            origin: String(self.origin),
            html: document.documentElement instanceof HTMLHtmlElement,
            elements: names.map(describe.bind(null, new ElementIndex())),
            body: bodyMarkup(),
            filled: null
        };
        if (fillAtOnce !== null && typeof fillAtOnce === 'object' && meets(found, fillAtOnce))
            found.filled = fill(fillAtOnce.steps, fillAtOnce.withBody === true, found.origin);
        return found;
    }

    // Whether the program said in advance that it fills this document at once: every term is
    // matched exactly, as text.
    function meets(found, terms) {
        var marker = found.elements[0];
        return isString(terms.address) && found.address === terms.address &&
            isString(terms.origin) && found.origin === terms.origin && found.html &&
            marker !== undefined && marker.kind === 'hidden' && Array.isArray(terms.markers) &&
            terms.markers.some(function (value) {
                return isString(value) && value === marker.value;
            });
    }

    // Select the option carrying the value; where there is none, add it first and select it.
    function selectWrite(select, value) {
        select.value = value;
        if (select.selectedIndex !== -1)
            return;
        var option = document.createElement('option');
        option.value = value;
        option.text = value;
        select.add(option, 0);
        select.value = value;
    }

    // Writes the value by the element's kind. False when the element was left alone; throws
    // when the element refuses the write.
    function write(element, value) {
        if (element instanceof HTMLInputElement) {
            // Inputs that show no typed text (date, check box, radio, file, button and the
            // like) are left alone.
            if (TEXT_INPUT_TYPES[element.type] !== true && element.type !== 'hidden')
                return false;
            // A number field ends up as the engine leaves it: a value that is no number empties
            // it. Written directly, the engine would also complain on the console.
            var number = FLOATING_POINT.test(value) && isFinite(Number(value));
            element.value = element.type === 'number' && !number ? '' : value;
            return true;
        }
        if (element instanceof HTMLTextAreaElement) {
            element.value = value;
            return true;
        }
        if (element instanceof HTMLSelectElement) {
            selectWrite(element, value);
            return true;
        }
        if (element instanceof HTMLElement) {
            element.innerText = value;
            return true;
        }
        return false;
    }

    function fill(steps, withBody, origin) {
        if (!isString(origin) || String(self.origin) !== origin)
            throw new Error('the document is not the one the program asked to fill');
        if (!Array.isArray(steps))
            throw new TypeError('fill expects a list of steps');
        var index = new ElementIndex();
        var written = 0;
        var stopped = false;
        for (var i = 0; i < steps.length && !stopped; ++i) {
            var step = steps[i];
            if (!Array.isArray(step) || !isString(step[0]) || !isString(step[1]))
                throw new TypeError('fill step ' + i + ' is not a pair of texts');
            var element = index.find(step[0]);
            if (!element)
                continue;
            try {
                if (write(element, step[1]))
                    ++written;
            } catch (refused) {
                // The run ends silently here; what was written stays.
                stopped = true;
            }
        }
        return {written: written, stopped: stopped, body: withBody ? bodyMarkup() : null};
    }

    // Writes the controls' current values into the clone's markup, element by element; the
    // clone has the same controls in the same order as the original.
    function carryValues(original, clone) {
        var from = original.querySelectorAll('input, textarea, select');
        var to = clone.querySelectorAll('input, textarea, select');
        for (var i = 0; i < from.length && i < to.length; ++i) {
            var source = from[i];
            var target = to[i];
            if (source instanceof HTMLInputElement) {
                if (source.type === 'checkbox' || source.type === 'radio') {
                    if (source.checked)
                        target.setAttribute('checked', '');
                    else
                        target.removeAttribute('checked');
                } else if (source.type !== 'file') {
                    target.setAttribute('value', source.value);
                }
            } else if (source instanceof HTMLTextAreaElement) {
                target.textContent = source.value;
            } else if (source instanceof HTMLSelectElement) {
                for (var k = 0; k < source.options.length && k < target.options.length; ++k) {
                    if (source.options[k].selected)
                        target.options[k].setAttribute('selected', '');
                    else
                        target.options[k].removeAttribute('selected');
                }
            }
        }
    }

    function snapshot() {
        if (!document.body)
            throw new TypeError('the document has no body');
        var clone = document.body.cloneNode(true);
        carryValues(document.body, clone);
        return {address: String(location.href), title: document.title, body: clone.innerHTML};
    }

    function lowerAscii(text) {
        return text.replace(/[A-Z]+/g, function (letters) {
            return letters.toLowerCase();
        });
    }

    function matchesTag(tag) {
        return {
            acceptNode: function (node) {
                return node.localName === tag ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP;
            }
        };
    }

    // Counts the tag's elements under root first, then that many times replaces the first
    // remaining one. All elements before the place of the last replacement are replaced already,
    // so the first remaining one is the next one from that place on (inside what the replacement
    // put in, or after it): one walk instead of a search from the start every time.
    function replaceEach(root, tag, replace) {
        var count = root.getElementsByTagName(tag).length;
        var walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT, matchesTag(tag));
        var place = null;
        var done = 0;
        try {
            for (var i = 0; i < count; ++i) {
                var element = walker.nextNode();
                if (place) {
                    place.remove();
                    place = null;
                }
                if (!element)
                    continue;
                // Marks the place, so the walk goes on from there whatever the replacement is.
                place = document.createComment('');
                element.parentNode.insertBefore(place, element);
                replace(element);
                ++done;
                walker.currentNode = place;
            }
        } finally {
            if (place)
                place.remove();
        }
        return done;
    }

    function printCopy(copy) {
        if (!copy || !isString(copy.title) || !isString(copy.body))
            throw new TypeError('printCopy expects {title, body}');
        if (!document.body)
            throw new TypeError('the print document has no body');
        // The copy is made in a body of its own, outside the document, where a replacement costs
        // no style work; parsed as the body's content, it is the same tree. It goes into the
        // document when the passes are done, and as far as it got when one fails.
        var body = document.createElement('body');
        body.innerHTML = copy.body;
        document.title = copy.title;
        var result = {inputs: 0, selects: 0, textareas: 0};
        try {
            result.inputs = replaceEach(body, 'input', function (input) {
                var type = lowerAscii(input.getAttribute('type') || '');
                input.outerHTML = type === 'hidden' ? '' : (input.getAttribute('value') || '');
            });
            result.selects = replaceEach(body, 'select', function (select) {
                if (select instanceof HTMLSelectElement)
                    select.outerHTML = select.value;
            });
            result.textareas = replaceEach(body, 'textarea', function (area) {
                if (area instanceof HTMLTextAreaElement)
                    area.outerText = area.value;
            });
        } finally {
            var content = document.createDocumentFragment();
            while (body.firstChild)
                content.appendChild(body.firstChild);
            document.body.replaceChildren(content);
        }
        return result;
    }

    return Object.freeze({
        facts: function (names, fillAtOnce) {
            return run(function () { return facts(names, fillAtOnce); });
        },
        fill: function (steps, withBody, origin) {
            return run(function () { return fill(steps, withBody === true, origin); });
        },
        snapshot: function () {
            return run(snapshot);
        },
        printCopy: function (copy) {
            return run(function () { return printCopy(copy); });
        }
    });
})();
//# sourceURL=qrc:/hovlo/agent.js
