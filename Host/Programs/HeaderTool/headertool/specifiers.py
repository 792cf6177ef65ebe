"""The specifiers each marker accepts and the flags they become.

Each table maps a lower-case specifier (the engine's tool reads them regardless of case) to the flags it sets
and whether it takes a value. A specifier that is accepted but sets no flag only describes the editor's view,
which the host does not have. Anything not listed is rejected.
"""

from .errors import HeaderError
from .model import Specifiers

NO_VALUE, VALUE = "none", "value"

CLASS = {
    "abstract": (["CLASS_Abstract"], NO_VALUE),
    "minimalapi": (["CLASS_MinimalAPI"], NO_VALUE),
    "config": (["CLASS_Config"], VALUE),
    "defaultconfig": (["CLASS_DefaultConfig"], NO_VALUE),
    "transient": (["CLASS_Transient"], NO_VALUE),
    "nontransient": ([], NO_VALUE),
    "const": (["CLASS_Const"], NO_VALUE),
    "deprecated": (["CLASS_Deprecated"], NO_VALUE),
    "editinlinenew": (["CLASS_EditInlineNew"], NO_VALUE),
    "noteditinlinenew": ([], NO_VALUE),
    "notplaceable": (["CLASS_NotPlaceable"], NO_VALUE),
    "placeable": ([], NO_VALUE),
    "defaulttoinstanced": (["CLASS_DefaultToInstanced"], NO_VALUE),
    "blueprinttype": ([], NO_VALUE),
    "notblueprinttype": ([], NO_VALUE),
    "blueprintable": ([], NO_VALUE),
    "notblueprintable": ([], NO_VALUE),
    "classgroup": ([], VALUE),
    "hidecategories": ([], VALUE),
    "showcategories": ([], VALUE),
    "autoexpandcategories": ([], VALUE),
    "autocollapsecategories": ([], VALUE),
    "collapsecategories": ([], NO_VALUE),
    "dontcollapsecategories": ([], NO_VALUE),
    "hidedropdown": ([], NO_VALUE),
    "within": ([], VALUE),
    "meta": ([], VALUE),
}

INTERFACE = {
    "minimalapi": (["CLASS_MinimalAPI"], NO_VALUE),
    "blueprinttype": ([], NO_VALUE),
    "blueprintable": ([], NO_VALUE),
    "notblueprintable": ([], NO_VALUE),
    "meta": ([], VALUE),
}

STRUCT = {
    "blueprinttype": ([], NO_VALUE),
    "atomic": ([], NO_VALUE),
    "immutable": ([], NO_VALUE),
    "meta": ([], VALUE),
}

ENUM = {
    "blueprinttype": ([], NO_VALUE),
    "flags": ([], NO_VALUE),
    "meta": ([], VALUE),
}

PROPERTY = {
    "editanywhere": (["CPF_Edit"], NO_VALUE),
    "editdefaultsonly": (["CPF_Edit", "CPF_DisableEditOnInstance"], NO_VALUE),
    "editinstanceonly": (["CPF_Edit", "CPF_DisableEditOnTemplate"], NO_VALUE),
    "visibleanywhere": (["CPF_Edit", "CPF_EditConst"], NO_VALUE),
    "visibledefaultsonly": (["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"], NO_VALUE),
    "visibleinstanceonly": (["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"], NO_VALUE),
    "blueprintreadwrite": (["CPF_BlueprintVisible"], NO_VALUE),
    "blueprintreadonly": (["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"], NO_VALUE),
    "blueprintassignable": (["CPF_BlueprintAssignable"], NO_VALUE),
    "blueprintcallable": (["CPF_BlueprintCallable"], NO_VALUE),
    "blueprintauthorityonly": (["CPF_BlueprintAuthorityOnly"], NO_VALUE),
    "config": (["CPF_Config"], NO_VALUE),
    "globalconfig": (["CPF_Config", "CPF_GlobalConfig"], NO_VALUE),
    "transient": (["CPF_Transient"], NO_VALUE),
    "duplicatetransient": (["CPF_DuplicateTransient"], NO_VALUE),
    "savegame": (["CPF_SaveGame"], NO_VALUE),
    "replicated": (["CPF_Net"], NO_VALUE),
    "replicatedusing": (["CPF_Net", "CPF_RepNotify"], VALUE),
    "notreplicated": (["CPF_RepSkip"], NO_VALUE),
    "instanced": (["CPF_InstancedReference", "CPF_ExportObject"], NO_VALUE),
    "export": (["CPF_ExportObject"], NO_VALUE),
    "editfixedsize": (["CPF_EditFixedSize"], NO_VALUE),
    "noclear": (["CPF_NoClear"], NO_VALUE),
    "advanceddisplay": (["CPF_AdvancedDisplay"], NO_VALUE),
    "simpledisplay": (["CPF_SimpleDisplay"], NO_VALUE),
    "nontransactional": (["CPF_NonTransactional"], NO_VALUE),
    "assetregistrysearchable": (["CPF_AssetRegistrySearchable"], NO_VALUE),
    "interp": (["CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"], NO_VALUE),
    "category": ([], VALUE),
    "meta": ([], VALUE),
}

FUNCTION = {
    "blueprintcallable": (["FUNC_BlueprintCallable"], NO_VALUE),
    "blueprintpure": (["FUNC_BlueprintCallable", "FUNC_BlueprintPure"], NO_VALUE),
    "blueprintnativeevent": (["FUNC_Event", "FUNC_BlueprintEvent"], NO_VALUE),
    "blueprintimplementableevent": (["FUNC_Event", "FUNC_BlueprintEvent"], NO_VALUE),
    "blueprintauthorityonly": (["FUNC_BlueprintAuthorityOnly"], NO_VALUE),
    "blueprintcosmetic": (["FUNC_BlueprintCosmetic"], NO_VALUE),
    "callineditor": ([], NO_VALUE),
    "exec": (["FUNC_Exec"], NO_VALUE),
    "server": (["FUNC_Net", "FUNC_NetServer"], NO_VALUE),
    "client": (["FUNC_Net", "FUNC_NetClient"], NO_VALUE),
    "netmulticast": (["FUNC_Net", "FUNC_NetMulticast"], NO_VALUE),
    "reliable": (["FUNC_NetReliable"], NO_VALUE),
    "unreliable": ([], NO_VALUE),
    "withvalidation": (["FUNC_NetValidate"], NO_VALUE),
    "category": ([], VALUE),
    "meta": ([], VALUE),
}

# Markers whose contents are free-form key/value metadata.
FREE_FORM = None


def parse(tokens, table, marker, path, line):
    """Reads the tokens between a marker's parentheses into flags, metadata and specifier values."""
    result = Specifiers()
    for piece in split_top_level(tokens, ","):
        if not piece:
            continue
        key_token = piece[0]
        if key_token.kind != "ident":
            raise HeaderError(path, key_token.line, f"{marker}: expected a specifier, found '{key_token.text}'")
        key = key_token.text.lower()
        value_tokens = None
        if len(piece) > 1:
            if piece[1].text != "=" or len(piece) < 3:
                raise HeaderError(path, key_token.line, f"{marker}: malformed specifier '{key_token.text}'")
            value_tokens = piece[2:]
        if table is FREE_FORM:
            result.meta.append((key_token.text, value_text(value_tokens, path, key_token.line)))
            continue
        if key not in table:
            raise HeaderError(path, key_token.line, f"{marker}: unknown specifier '{key_token.text}'")
        if key in result.values:
            raise HeaderError(path, key_token.line, f"{marker}: specifier '{key_token.text}' given twice")
        flags, mode = table[key]
        if mode == NO_VALUE and value_tokens is not None:
            raise HeaderError(path, key_token.line, f"{marker}: specifier '{key_token.text}' takes no value")
        if mode == VALUE and value_tokens is None:
            raise HeaderError(path, key_token.line, f"{marker}: specifier '{key_token.text}' needs a value")
        if key == "meta":
            if value_tokens is None or value_tokens[0].text != "(" or value_tokens[-1].text != ")":
                raise HeaderError(path, key_token.line, f"{marker}: meta needs a parenthesised list")
            result.meta.extend(parse(value_tokens[1:-1], FREE_FORM, marker, path, line).meta)
            result.values[key] = ""
            continue
        for flag in flags:
            if flag not in result.flags:
                result.flags.append(flag)
        result.values[key] = value_text(value_tokens, path, key_token.line) if value_tokens else ""
        if key == "category":
            result.meta.append(("Category", result.values[key]))
    return result


def value_text(tokens, path, line):
    """A specifier's value as plain text: a string literal unquoted, a group without its parentheses."""
    if not tokens:
        return ""
    if len(tokens) == 1 and tokens[0].kind == "string":
        return unquote(tokens[0], path)
    if tokens[0].text == "(" and tokens[-1].text == ")":
        tokens = tokens[1:-1]
    pieces = []
    for token in tokens:
        pieces.append(unquote(token, path) if token.kind == "string" else token.text)
    return "".join(piece if piece != "," else ", " for piece in pieces)


def unquote(token, path):
    text = token.text
    if not text.startswith('"'):
        raise HeaderError(path, token.line, f"only plain string literals are understood here, not {text}")
    body = text[1:-1]
    out = []
    index = 0
    escapes = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'"}
    while index < len(body):
        if body[index] == "\\" and index + 1 < len(body):
            escaped = body[index + 1]
            if escaped not in escapes:
                raise HeaderError(path, token.line, f"unsupported escape '\\{escaped}' in {text}")
            out.append(escapes[escaped])
            index += 2
        else:
            out.append(body[index])
            index += 1
    return "".join(out)


def split_top_level(tokens, separator):
    """Splits at separators outside any (), [], {} or <> group."""
    pieces = [[]]
    depth = 0
    for token in tokens:
        if token.text in "([{<" and token.kind == "punct":
            depth += 1
        elif token.text in ")]}>" and token.kind == "punct":
            depth -= 1
        if token.text == separator and depth == 0:
            pieces.append([])
        else:
            pieces[-1].append(token)
    return pieces
